// Writing Allegro 4 datafiles: a packfile (optionally password-encrypted)
// holding the datafile magic, the object count and each object, with no
// properties; the packfile layer compresses the whole file (LZSS).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct kdat_object {
    int32_t type;               // DAT_ID of the object
    std::vector<uint8_t> data;  // the object's contents in the datafile encoding
};

// Writes `objects` in order to `path`, encrypted with `password` (none when
// NULL). Returns false and fills `error` on failure. Allegro must be installed.
bool kdat_write(const std::string &path, const char *password,
                const std::vector<kdat_object> &objects, std::string *error);

// Big-endian appenders for building object contents.
void kdat_put16(std::vector<uint8_t> &out, int value);
void kdat_put32(std::vector<uint8_t> &out, int32_t value);

// The pieces kdat_write puts together, for writers that set the words
// themselves: the datafile's magic and object count; one object, its type,
// stored size and unpacked size (negative: packed on its own) before its
// data; and a datafile stream written after the packfile magic, the whole
// file packed ("slh!", as kdat_write writes it) or stored ("slh.").
void kdat_put_header(std::vector<uint8_t> &out, int32_t count);
void kdat_put_object(std::vector<uint8_t> &out, int32_t type, int32_t stored, int32_t unpacked,
                     const std::vector<uint8_t> &data);
bool kdat_write_stream(const std::string &path, const char *password, const std::vector<uint8_t> &stream,
                       bool pack_whole);
