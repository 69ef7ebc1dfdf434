/*
 * Builds one scratch tree per process and turns input bytes into files inside it. libFuzzer calls
 * LLVMFuzzerInitialize before the first input, so fuzz_start has filled `scratch` by the time
 * fuzz_path builds on it; before that, paths would begin at the root. A set-up failure aborts,
 * while the writers return false and leave the choice to the caller.
 */
#include "support.h"

#include <allegro.h>

#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/paths.h"
#include "engine/system.h"
#include "frontend/text.h"

namespace {

std::string scratch;

void make_folder(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        std::perror(path.c_str());
        std::abort();
    }
}

void remove_scratch()
{
    if (!scratch.empty())
        std::system(("rm -rf '" + scratch + "'").c_str());
}

}  // namespace

void fuzz_start()
{
    if (!scratch.empty())
        return;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "fuzz: Allegro cannot start: %s\n", allegro_error);
        std::abort();
    }
    set_color_depth(32);

    const char *tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrix-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror(pattern.c_str());
        std::abort();
    }
    // Set only once the folder exists: a non-empty `scratch` also marks start-up as done.
    scratch = pattern;
    std::atexit(remove_scratch);
    // Parents come before children, as mkdir makes one level only.
    for (const char *folder : {"data", "data/music", "data/sfx", "user", "own"})
        make_folder(scratch + "/" + folder);

    mwk_paths = mwk_paths_record{};
    mwk_paths.data = scratch + "/data";
    mwk_paths.settings = mwk_paths.log = mwk_paths.scores = scratch + "/user";
    mwk_paths.blocks = scratch + "/own";
    mwk_system.log = std::fopen("/dev/null", "w");
}

void fuzz_start_sound()
{
    static const bool started = [] {
        if (install_sound(DIGI_NONE, MIDI_NONE, nullptr) != 0) {
            std::fprintf(stderr, "fuzz: the null sound driver cannot start: %s\n", allegro_error);
            std::abort();
        }
        return true;
    }();
    (void)started;
}

std::string fuzz_path(const char *folder, const char *name)
{
    return scratch + "/" + folder + "/" + name;
}

bool fuzz_write_file(const std::string &path, const uint8_t *data, size_t size)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // fclose flushes buffered bytes, so its result counts too.
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
}

bool fuzz_write_packfile(const std::string &path, const uint8_t *data, size_t size,
                         const char *password)
{
    // The mode byte is never written: five bytes starting with 4 give 4 % 3 = 1, a compressed file
    // of the other four.
    if (size == 0 || data[0] % 3 == FUZZ_PACKFILE_RAW)
        return fuzz_write_file(path, size ? data + 1 : data, size ? size - 1 : 0);
    packfile_password(password);
    PACKFILE *f =
        pack_fopen(path.c_str(), data[0] % 3 == FUZZ_PACKFILE_PACKED ? F_WRITE_PACKED : F_WRITE_NOPACK);
    bool written = false;
    if (f) {
        const long n = static_cast<long>(size - 1);
        written = pack_fwrite(data + 1, n, f) == n;
        // pack_fclose stands first so that a short write still closes the file.
        written = pack_fclose(f) == 0 && written;
    }
    // The password is global to Allegro and would otherwise apply to packfiles opened later; this
    // also runs when the open failed.
    packfile_password(nullptr);
    return written;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz_start();
    return 0;
}

namespace {
void no_piece(void *, const char *, float, float, float, int) {}
void no_spark(void *, float, float, float, uint8_t, uint8_t) {}
}  // namespace

const zk_text_target fuzz_text_nowhere{no_piece, no_spark, nullptr};
