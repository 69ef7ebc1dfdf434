// kestrix-soak SECONDS: plays the sanitizer build of the game for SECONDS
// under an X display of its own, with a monkey and a scripted player taking
// turns, in a scratch tree (build tree/test-scratch/soak) that links the
// built data and has a user/ of its own. It ends the game through the exit
// question, checks the exit status, the log, the settings and hall-of-fame
// files, the sanitizers' reports and the growth of resident memory after the
// warm-up, prints a summary and exits with 1 when a check failed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "soak.h"

namespace fs = std::filesystem;

namespace {

// Anonymous resident memory at rest in the main menu may grow by this much a minute
// after the warm-up. The memory of whatever screen is shown swings by
// several MiB (a level's cube, the music streams), so the check compares
// the game with itself on one screen, the main menu, which the scripted
// player reaches every half minute or so; the slope of all samples is
// printed beside it. Without the sanitizer's quarantine and with the
// allocator's caches warm, a steady game stays flat there; a leak of one
// level's textures or cube per game (a few hundred KiB, a game or two a
// minute) goes above the limit.
const double SLOPE_LIMIT_KIB_PER_MIN = 256.0;

void prepare(soak_session &s)
{
    fs::remove(s.box.path("data/system.dat"));
    fs::remove_all(s.box.path("data"));
    fs::create_directory_symlink(KESTRIX_BUILT_DATA_DIR, s.box.path("data"));
    const std::string reports = s.box.path("sanitizer");
    // No quarantine: freed blocks held back for use-after-free checks make
    // the memory drift by MiBs (an idle main menu wobbled by 1 MiB with 4 MiB
    // of quarantine and stood still to 8 KiB without), which would hide the
    // slope the soak measures. make test-sanitize keeps the quarantine.
    s.box.env["ASAN_OPTIONS"] =
        "detect_leaks=1:quarantine_size_mb=0:thread_local_quarantine_size_kb=0:log_path=" + reports;
    if (const char *more = std::getenv("SOAK_ASAN_OPTIONS"))
        s.box.env["ASAN_OPTIONS"] += std::string(":") + more;
    // Only a report makes a file: not the list of suppressions used.
    s.box.env["LSAN_OPTIONS"] =
        "print_suppressions=0:suppressions=" + kx::source_dir() + "/tools/sanitize/lsan.supp";
    s.box.env["UBSAN_OPTIONS"] = "print_stacktrace=1:log_path=" + reports;
}

// The sanitizer reports written into the scratch tree, one file per process.
std::vector<std::string> sanitizer_reports(const soak_session &s)
{
    std::vector<std::string> found;
    for (const auto &e : fs::directory_iterator(s.box.dir()))
        if (e.path().filename().string().rfind("sanitizer.", 0) == 0)
            found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// Every sample of resident memory, for a closer look at a slope: seconds,
// run, anonymous KiB, all KiB and where ("any" or "menu"), a line each, in
// memory.tsv of the scratch tree.
void write_memory_samples(const soak_session &s)
{
    std::FILE *f = std::fopen(s.box.path("memory.tsv").c_str(), "w");
    if (!f)
        return;
    for (const auto &[samples, where] : {std::pair{&s.rss, "any"}, std::pair{&s.menu_rss, "menu"}})
        for (const rss_sample &r : *samples)
            std::fprintf(f, "%.1f\t%d\t%ld\t%ld\t%s\n", r.seconds, r.run, r.anon_kib, r.rss_kib, where);
    std::fclose(f);
}

// Anonymous resident memory (KiB) at the start, after the warm-up and at the
// end, and its slope after the warm-up.
struct memory_fit {
    long start = 0, warm = 0, end = 0;
    double slope = 0.0;  // KiB per minute
    int samples = 0;
};

// The least-squares slope of resident memory over time after the warm-up,
// each run of the game with its own level (restarts begin low again). The
// warm-up counts from the first sample of the run in `all`.
memory_fit fit_memory(const soak_session &s, const std::vector<rss_sample> &samples, double warm_up)
{
    memory_fit f;
    if (samples.empty())
        return f;
    f.start = samples.front().anon_kib;
    f.end = samples.back().anon_kib;
    double num = 0.0, den = 0.0;
    for (int run = 1; run <= s.runs; ++run) {
        std::vector<rss_sample> kept;
        double began = -1.0;
        for (const rss_sample &r : s.rss)
            if (r.run == run) {
                began = r.seconds;
                break;
            }
        for (const rss_sample &r : samples)
            if (r.run == run) {
                if (r.seconds - began >= warm_up)
                    kept.push_back(r);
            }
        if (kept.size() < 2)
            continue;
        if (f.warm == 0)
            f.warm = kept.front().anon_kib;
        double mt = 0.0, mk = 0.0;
        for (const rss_sample &r : kept) {
            mt += r.seconds / 60.0;
            mk += r.anon_kib;
        }
        mt /= kept.size();
        mk /= kept.size();
        for (const rss_sample &r : kept) {
            num += (r.seconds / 60.0 - mt) * (r.anon_kib - mk);
            den += (r.seconds / 60.0 - mt) * (r.seconds / 60.0 - mt);
        }
        f.samples += static_cast<int>(kept.size());
    }
    f.slope = den > 0.0 ? num / den : 0.0;
    return f;
}

}  // namespace

int main(int argc, char **argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    if (seconds <= 0.0) {
        std::fprintf(stderr, "usage: kestrix-soak SECONDS\n");
        return 2;
    }
    kx::private_display display;
    if (!display.ready()) {
        std::fprintf(stderr, "kestrix-soak: no X display (is Xvfb installed?)\n");
        return 1;
    }
    soak_session s(seconds);
    prepare(s);
    if (!soak_start(s)) {
        std::fprintf(stderr, "kestrix-soak: the game shows no window\n");
        return 1;
    }
    std::printf("soak: %.0f s of play in %s\n", seconds, s.box.dir().c_str());
    std::fflush(stdout);
    // The monkey starts on the intro; the scripted player follows each turn.
    for (int turn = 0; !soak_time_up(s) && !s.window.empty(); ++turn) {
        monkey_turn(s, 15.0 + 10.0 * (turn % 3));
        if (!soak_time_up(s))
            script_turn(s, turn);
    }
    if (!s.window.empty())
        script_exit(s);
    else
        s.failures.push_back("the game did not start again after run " + std::to_string(s.runs - 1));
    const double took = soak_elapsed(s);

    write_memory_samples(s);
    const std::vector<std::string> reports = sanitizer_reports(s);
    for (const std::string &r : reports)
        s.failures.push_back("sanitizer report: " + r);
    // A started game reaches its steady memory within half a minute (the
    // menus, a level and the music once loaded); the warm-up is a minute.
    const double warm_up = 60.0;
    const memory_fit all = fit_memory(s, s.rss, warm_up);
    const memory_fit menu = fit_memory(s, s.menu_rss, warm_up);
    if (menu.samples < 3)
        s.failures.push_back("too few samples in the main menu after the warm-up for a slope");
    else if (menu.slope > SLOPE_LIMIT_KIB_PER_MIN)
        s.failures.push_back("anonymous memory in the main menu grows by " + std::to_string(menu.slope) +
                             " KiB/min");

    std::printf("\n=== soak summary ===\n");
    std::printf("duration: %.0f s (asked: %.0f s)\n", took, seconds);
    std::printf("game runs: %d\n", s.runs);
    for (const std::string &e : s.ends)
        std::printf("  %s\n", e.c_str());
    std::printf("screens seen (pictures):\n");
    for (const auto &[kind, n] : s.seen)
        std::printf("  %-20s %d\n", kind.c_str(), n);
    std::printf("key presses:\n");
    for (const auto &[driver, n] : s.presses)
        std::printf("  %-20s %ld\n", driver.c_str(), n);
    std::printf("resident memory (VmRSS): start %ld KiB, end %ld KiB\n", s.rss.empty() ? 0 : s.rss.front().rss_kib,
                s.rss.empty() ? 0 : s.rss.back().rss_kib);
    std::printf("anonymous resident memory (RssAnon), warm-up %.0f s of each run:\n", warm_up);
    std::printf("  every 3 s (%zu samples): start %ld KiB, after warm-up %ld KiB, end %ld KiB, "
                "slope after warm-up %.1f KiB/min\n",
                s.rss.size(), all.start, all.warm, all.end, all.slope);
    std::printf("  in the main menu (%zu samples): start %ld KiB, after warm-up %ld KiB, end %ld KiB, "
                "slope after warm-up %.1f KiB/min (limit %.0f)\n",
                s.menu_rss.size(), menu.start, menu.warm, menu.end, menu.slope, SLOPE_LIMIT_KIB_PER_MIN);
    std::printf("LeakSanitizer/AddressSanitizer/UBSan: %s\n",
                reports.empty() ? "no reports" : (std::to_string(reports.size()) + " report file(s)").c_str());
    if (s.failures.empty()) {
        std::printf("checks: all passed (exit status 0 each run, no error line in the log, "
                    "kestrix.cfg and hiscore.dat valid, no sanitizer report, memory flat)\n");
        return 0;
    }
    std::printf("checks: %zu failed\n", s.failures.size());
    for (const std::string &f : s.failures)
        std::printf("  FAILED: %s\n", f.c_str());
    return 1;
}
