#include "hiscore/hiscore.h"

#include <allegro.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/util.h"

hiscore_entry hiscore_entries[HISCORE_COUNT];
char hien[HISCORE_NAME_SIZE];

static bool read_attempted = false;
// The table as this process last had it in common with the file: as read at
// the start, or as last saved. What the table holds beyond it are this
// process's new entries, which a save inserts into the table it finds in
// the file when another copy of the game changed the file meanwhile.
static hiscore_entry synced[HISCORE_COUNT];

// A record in the file: score and level least significant byte first, then the name.
static const long HISCORE_RECORD_SIZE = 4 + 4 + HISCORE_NAME_SIZE;

static uint32_t read_le32(const unsigned char *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void hiscore_set_defaults()
{
    // A table of defaults is not the player's: until a read is tried again,
    // no save may put it over the stored file.
    read_attempted = false;
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        hiscore_entry &e = hiscore_entries[i];
        e.score = 25000u * static_cast<uint32_t>(10 - i);
        e.level = 20 - 2 * i;
        std::memset(e.name, 0, sizeof e.name);
        std::strcpy(e.name, "Morwick");
    }
    std::memcpy(synced, hiscore_entries, sizeof synced);
}

int hiscore_was_read() { return read_attempted ? 1 : 0; }

static const long HISCORE_TABLE_SIZE = HISCORE_RECORD_SIZE * HISCORE_COUNT;

// Fills `table` from the file as far as the file goes: the bytes taken, or -1
// when it cannot be opened as a packed file.
static long read_table(const std::string &path, hiscore_entry *table)
{
    packfile_password(nullptr);
    PACKFILE *f = pack_fopen(path.c_str(), F_READ_PACKED);
    if (!f)
        return -1;
    long total = 0;
    for (int i = 0; i < HISCORE_COUNT; ++i) {
        hiscore_entry &e = table[i];
        unsigned char record[HISCORE_RECORD_SIZE];
        const long got = pack_fread(record, sizeof record, f);
        total += got > 0 ? got : 0;
        if (got >= 4)
            e.score = static_cast<uint32_t>(read_le32(record));
        if (got >= 8)
            e.level = static_cast<int32_t>(read_le32(record + 4));
        if (got < HISCORE_RECORD_SIZE)
            break;
        std::memcpy(e.name, record + 8, HISCORE_NAME_SIZE);
        e.name[HISCORE_NAME_SIZE - 1] = '\0';  // the tenth byte always ends the name
        // The hall of fame prints the name through Allegro's text functions,
        // which take UTF-8 and hang on some malformed sequences; the name
        // entry writes whole UTF-8 characters only.
        mwk_text_make_utf8(e.name, HISCORE_NAME_SIZE);
    }
    pack_fclose(f);
    return total;
}

// Only a regular file is a table: opening a FIFO would wait for a writer
// for good, and a device or a folder holds no table to keep. What is not
// one is neither read nor moved aside; a save leaves it alone too.
static bool file_present(const std::string &path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A damaged hall of fame is kept as hiscore.dat.bad, replacing an older one,
// before the table can ever be saved over it. A read-only one stays where it
// is, and so does one that cannot be moved: the save then refuses to replace it.
static void keep_damaged(const std::string &path)
{
    const std::string bad = mwk_path_damaged(path);
    if (!mwk_file_read_only(path.c_str()) && std::rename(path.c_str(), bad.c_str()) == 0)
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unreadable highscore list moved to %s", bad.c_str());
    else
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Unreadable highscore list left in place, it will not be saved over");
}

int hiscore_read()
{
    read_attempted = true;
    const std::string path = mwk_file_target(mwk_path(MWK_FILE_HISCORE).c_str());
    std::memcpy(synced, hiscore_entries, sizeof synced);
    if (!file_present(path))
        return 0;  // no file yet: the defaults stay, and the first save creates it
    // Taken as stored; a short file fills the entries as far as it goes, but
    // it is damaged all the same.
    const long got = read_table(path, hiscore_entries);
    std::memcpy(synced, hiscore_entries, sizeof synced);
    if (got < HISCORE_TABLE_SIZE)
        keep_damaged(path);
    return got < 0 ? 0 : 1;
}

namespace {

// Inserts by the table's rules: below every entry of an equal or higher
// score, the last entry dropped. False when the score makes no place.
bool insert_entry(hiscore_entry *table, const hiscore_entry &entry)
{
    int i = 0;
    while (i < HISCORE_COUNT && table[i].score >= entry.score)
        ++i;
    if (i == HISCORE_COUNT)
        return false;
    std::memmove(&table[i + 1], &table[i], sizeof(hiscore_entry) * (HISCORE_COUNT - 1 - i));
    table[i] = entry;
    return true;
}

using table_bytes = std::array<unsigned char, HISCORE_RECORD_SIZE * HISCORE_COUNT>;

void write_le32(unsigned char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

table_bytes table_as_bytes()
{
    table_bytes bytes{};
    unsigned char *p = bytes.data();
    for (const hiscore_entry &e : hiscore_entries) {
        write_le32(p, e.score);
        write_le32(p + 4, static_cast<uint32_t>(e.level));
        std::memcpy(p + 8, e.name, HISCORE_NAME_SIZE);
        p += HISCORE_RECORD_SIZE;
    }
    return bytes;
}

// Whether the packed file at `path` unpacks to exactly `bytes`: Allegro
// reports no error when a write of a packed file fails.
bool holds_exactly(const char *path, const table_bytes &bytes)
{
    PACKFILE *f = pack_fopen(path, F_READ_PACKED);
    if (!f)
        return false;
    unsigned char back[sizeof(table_bytes) + 1];
    const long got = pack_fread(back, sizeof back, f);
    pack_fclose(f);
    return got == static_cast<long>(bytes.size()) && std::memcmp(back, bytes.data(), bytes.size()) == 0;
}

// The table as Allegro packs it, made in memory (a memfd, which Allegro
// opens by its /proc name): the bytes that reach the disk are then written
// by the game itself, which learns why when the disk refuses them. "" with
// `why` when it cannot be packed.
std::string packed(const table_bytes &bytes, std::string *why)
{
    const int fd = memfd_create("hiscore", MFD_CLOEXEC);
    if (fd < 0) {
        *why = std::string("cannot be packed: ") + mwk_error_text(errno);
        return "";
    }
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    std::string out;
    PACKFILE *f = pack_fopen(name.c_str(), F_WRITE_PACKED);
    if (f) {
        pack_fwrite(bytes.data(), static_cast<long>(bytes.size()), f);
        pack_fclose(f);
    }
    struct stat st;
    if (f && holds_exactly(name.c_str(), bytes) && fstat(fd, &st) == 0) {
        out.resize(static_cast<size_t>(st.st_size));
        if (pread(fd, &out[0], out.size(), 0) != static_cast<ssize_t>(out.size()))
            out.clear();
    }
    close(fd);
    if (out.empty())
        *why = "cannot be packed";
    return out;
}

bool same_entry(const hiscore_entry &a, const hiscore_entry &b)
{
    return a.score == b.score && a.level == b.level && std::strncmp(a.name, b.name, HISCORE_NAME_SIZE) == 0;
}

bool same_table(const hiscore_entry *a, const hiscore_entry *b)
{
    for (int i = 0; i < HISCORE_COUNT; ++i)
        if (!same_entry(a[i], b[i]))
            return false;
    return true;
}

// The entries of hiscore_entries that `synced` does not hold (each entry of
// `synced` answers for one), best first.
std::vector<hiscore_entry> new_entries()
{
    std::vector<hiscore_entry> fresh;
    bool matched[HISCORE_COUNT] = {};
    for (const hiscore_entry &e : hiscore_entries) {
        int i = 0;
        while (i < HISCORE_COUNT && (matched[i] || !same_entry(synced[i], e)))
            ++i;
        if (i < HISCORE_COUNT)
            matched[i] = true;
        else
            fresh.push_back(e);
    }
    return fresh;
}

// What to save when the file holds a table another copy of the game saved
// since this one last read or saved it: that table, this process's new
// entries inserted by the table's rules (best first, so that of equal
// scores the older stays above), into hiscore_entries. A missing file, or
// one this process saw last, leaves the table as it is. False when the file
// is there but cannot be read whole (it is not saved over).
bool merge_with_file(const std::string &target, std::string *why)
{
    if (!file_present(target))
        return true;
    hiscore_entry table[HISCORE_COUNT];
    std::memcpy(table, hiscore_entries, sizeof table);
    if (read_table(target, table) < HISCORE_TABLE_SIZE) {
        *why = "the file there cannot be read whole and is kept";
        return false;
    }
    if (same_table(table, synced))
        return true;
    for (const hiscore_entry &e : new_entries())
        insert_entry(table, e);
    std::memcpy(hiscore_entries, table, sizeof table);
    return true;
}

int save_table(std::string *why)
{
    const std::string path = mwk_path(MWK_FILE_HISCORE);
    if (path.empty()) {
        *why = "no folder is known for it";
        return 0;
    }
    const std::string target = mwk_file_target(path.c_str());
    // Another copy of the game does the same read, merge and write: one at a time.
    const int lock = mwk_file_lock_folder(target.empty() ? path.c_str() : target.c_str());
    int saved = 0;
    if (merge_with_file(target, why)) {
        packfile_password(nullptr);
        const std::string bytes = packed(table_as_bytes(), why);
        saved = !bytes.empty() && mwk_file_replace(path.c_str(), bytes, why);
    }
    mwk_file_unlock(lock);
    if (saved)
        std::memcpy(synced, hiscore_entries, sizeof synced);
    return saved;
}

}  // namespace

int hiscore_save()
{
    // Written beside the old file and renamed over it only once it is whole
    // on the disk: a crash or a full disk never leaves half a table.
    std::string why;
    if (save_table(&why))
        return 1;
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Highscore list not saved to %s: %s", mwk_path(MWK_FILE_HISCORE).c_str(),
            why.c_str());
    return 0;
}

void hiscore_store(int8_t failure_level)
{
    // A table of defaults that were never checked against the file is not
    // the player's (a fatal start, the usage text).
    if (!read_attempted)
        return;
    if (hiscore_save())
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "Highscore list saved");
    else
        mwk_log(failure_level, MWK_NODEBUG, "Unable to save highscores");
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
    hiscore_entry e{};
    e.score = score;
    e.level = level;
    std::memcpy(e.name, hien, strnlen(hien, HISCORE_NAME_SIZE - 1));
    insert_entry(hiscore_entries, e);
}
