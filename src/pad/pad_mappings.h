// The player's own controller mappings (gamecontrollerdb.txt beside the
// settings): SDL's mapping lines, one a line, for pads SDL's own database
// does not know.
#pragma once

#include <string>

enum pad_mappings_result { PAD_MAPPINGS_NONE, PAD_MAPPINGS_UNREADABLE, PAD_MAPPINGS_READ };

// Real mapping files are a few hundred kilobytes; a larger one is not read.
constexpr long PAD_MAPPINGS_SIZE_LIMIT = 4L << 20;

// The text of the file at `path`: NONE when there is none, UNREADABLE with
// the reason for a folder, a device or a FIFO (reading one could block), a
// file beyond the limit or one that cannot be read.
pad_mappings_result pad_mappings_read(const std::string &path, std::string *text, std::string *why);
// Hands the lines to SDL, which skips those it cannot use; the number of
// mappings it took (0 for none).
int pad_mappings_add(const std::string &text);
