/*
 * Builds the datafile in memory as big-endian bytes, then hands it to Allegro's packfile layer in
 * one write. The put functions only append, so the order of calls is the order in the file:
 * kdat_write puts the header first, then each object.
 */
#include "datafile_writer.h"

#include <allegro.h>

void kdat_put16(std::vector<uint8_t> &out, int value)
{
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void kdat_put32(std::vector<uint8_t> &out, int32_t value)
{
    // Shifted as unsigned, so a negative size keeps its bits: -2 goes out as FF FF FF FE.
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

void kdat_put_header(std::vector<uint8_t> &out, int32_t count)
{
    kdat_put32(out, DAT_MAGIC);
    kdat_put32(out, count);
}

void kdat_put_object(std::vector<uint8_t> &out, int32_t type, int32_t stored, int32_t unpacked,
                     const std::vector<uint8_t> &data)
{
    kdat_put32(out, type);
    kdat_put32(out, stored);
    kdat_put32(out, unpacked);
    out.insert(out.end(), data.begin(), data.end());
}

bool kdat_write_stream(const std::string &path, const char *password, const std::vector<uint8_t> &stream,
                       bool pack_whole)
{
    // Allegro holds the password globally, so it is set before the open and cleared on success and
    // failure alike, lest later packfiles use it.
    packfile_password(password);
    PACKFILE *f = pack_fopen(path.c_str(), pack_whole ? F_WRITE_PACKED : F_WRITE_NOPACK);
    bool ok = f != nullptr;
    if (ok) {
        ok = pack_fwrite(stream.data(), static_cast<long>(stream.size()), f) ==
             static_cast<long>(stream.size());
        // Closing flushes buffered bytes and can fail too; it stands left of && so a short write
        // still closes the file.
        ok = pack_fclose(f) == 0 && ok;
    }
    packfile_password(nullptr);
    return ok;
}

bool kdat_write(const std::string &path, const char *password,
                const std::vector<kdat_object> &objects, std::string *error)
{
    std::vector<uint8_t> body;
    kdat_put_header(body, static_cast<int32_t>(objects.size()));
    for (const auto &object : objects) {
        const int32_t size = static_cast<int32_t>(object.data.size());
        kdat_put_object(body, object.type, size, size, object.data);  // positive: not compressed
    }
    const bool ok = kdat_write_stream(path, password, body, true);
    if (!ok && error)
        *error = path + ": cannot write the datafile";
    return ok;
}
