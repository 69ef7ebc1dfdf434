/*
 * Builds the complete datafile as big-endian bytes in memory, then hands it to Allegro's packfile
 * layer in a single write. That layer does the compression and encryption, so each object is
 * marked as stored uncompressed.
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
    const uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
}

bool kdat_write(const std::string &path, const char *password,
                const std::vector<kdat_object> &objects, std::string *error)
{
    std::vector<uint8_t> body;
    kdat_put32(body, DAT_MAGIC);
    kdat_put32(body, static_cast<int32_t>(objects.size()));
    for (const auto &object : objects) {
        const int32_t size = static_cast<int32_t>(object.data.size());
        kdat_put32(body, object.type);
        kdat_put32(body, size);  // stored size
        kdat_put32(body, size);  // positive: not compressed
        body.insert(body.end(), object.data.begin(), object.data.end());
    }

    packfile_password(password);
    PACKFILE *f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    bool ok = f != nullptr;
    if (ok) {
        ok = pack_fwrite(body.data(), static_cast<long>(body.size()), f) ==
             static_cast<long>(body.size());
        // The close comes first in the expression so that it runs even after a failed write. Its
        // result counts because buffered data may reach the disk only here.
        ok = pack_fclose(f) == 0 && ok;
    }
    // The password is global to Allegro; left set, it would apply to later packfiles.
    packfile_password(nullptr);
    if (!ok && error)
        *error = path + ": cannot write the datafile";
    return ok;
}
