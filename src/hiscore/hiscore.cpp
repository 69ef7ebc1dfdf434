#include "hiscore/hiscore.h"

#include <allegro.h>

#include <cstring>

#include "flow/globals.h"

hiscore_entry hiscore_entries[HISCORE_COUNT];

static bool read_attempted = false;

// A record in the file: score and level least significant byte first, then the name.
static const long HISCORE_RECORD_SIZE = 4 + 4 + HISCORE_NAME_SIZE;

static uint32_t read_le32(const unsigned char *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void hiscore_set_defaults()
{
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        hiscore_entry &e = hiscore_entries[i];
        e.score = 25000u * static_cast<uint32_t>(10 - i);
        e.level = 20 - 2 * i;
        std::memset(e.name, 0, sizeof e.name);
        std::strcpy(e.name, "Morwick");
    }
}

int hiscore_was_read() { return read_attempted ? 1 : 0; }

int hiscore_read()
{
    read_attempted = true;
    packfile_password(nullptr);
    PACKFILE *f = pack_fopen(HISCORE_FILE, F_READ_PACKED);
    if (!f)
        return 0;
    // Taken as stored; a short file fills the entries as far as it goes.
    for (hiscore_entry &e : hiscore_entries) {
        unsigned char record[HISCORE_RECORD_SIZE];
        long got = pack_fread(record, sizeof record, f);
        if (got >= 4)
            e.score = static_cast<uint32_t>(read_le32(record));
        if (got >= 8)
            e.level = static_cast<int32_t>(read_le32(record + 4));
        if (got < HISCORE_RECORD_SIZE)
            break;
        std::memcpy(e.name, record + 8, HISCORE_NAME_SIZE);
        e.name[HISCORE_NAME_SIZE - 1] = '\0';  // the tenth byte always ends the name
    }
    pack_fclose(f);
    return 1;
}

int hiscore_save()
{
    packfile_password(nullptr);
    PACKFILE *f = pack_fopen(HISCORE_FILE, F_WRITE_PACKED);
    if (!f)
        return 0;
    for (const hiscore_entry &e : hiscore_entries) {
        pack_iputl(static_cast<long>(e.score), f);
        pack_iputl(e.level, f);
        pack_fwrite(e.name, sizeof e.name, f);
    }
    pack_fclose(f);
    return 1;
}

int hiscore_new(uint32_t score)
{
    for (const hiscore_entry &e : hiscore_entries)
        if (score > e.score)
            return 1;
    return 0;
}

void hiscore_add(uint32_t score, int32_t level)
{
    int i = 0;
    while (i < HISCORE_COUNT && hiscore_entries[i].score >= score)
        ++i;
    if (i == HISCORE_COUNT)
        return;
    std::memmove(&hiscore_entries[i + 1], &hiscore_entries[i],
                 sizeof(hiscore_entry) * (HISCORE_COUNT - 1 - i));
    hiscore_entry &e = hiscore_entries[i];
    e.score = score;
    e.level = level;
    std::memset(e.name, 0, sizeof e.name);
    std::memcpy(e.name, hien, strnlen(hien, HISCORE_NAME_SIZE - 1));
}
