// The real game (build/kestrix, or the binary named by KESTRIX_BENCH_GAME) at
// 1920x1080 full screen on an Xvfb screen of that size (Mesa's llvmpipe):
// the processor cores it holds over 20 s idle in the main menu, in level
// play, and switched away (another window holds the keyboard focus), read
// from /proc/PID/stat; and the time from its start to its first frame (the
// second damage of its window's pixels, the first being its clearing, through
// the X DAMAGE extension), the median of five starts. Every row runs its own game on its own display.
#include <benchmark/benchmark.h>

// Before X11's headers, whose macros (None, Bool) GoogleTest's names meet.
#include "support/session.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace {

constexpr double MEASURE_SECONDS = 20.0;
const char *const FULL_HD_SCREEN = "1920x1080x24";
const char *const FULL_HD_CONFIG = "[Video]\nWidth = 1920\nHeight = 1080\nFullscreen = 1\nDepth = 32\n"
                                   "[Audio]\nMusic = 0\nSfx = 0\n";

double now_seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// User and system time of a process, in seconds (-1 when it cannot be read).
double process_cpu_seconds(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    long utime = 0, stime = 0;
    // Fields after the name start at 3 (state); utime is 14, stime 15.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14)
            utime = std::atol(f.c_str());
        if (i == 15)
            stime = std::atol(f.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Cores the process holds over the next `seconds`.
double cores_over(int pid, double seconds)
{
    const double cpu0 = process_cpu_seconds(pid), t0 = now_seconds();
    kx::wait_seconds(seconds);
    const double cpu1 = process_cpu_seconds(pid), t1 = now_seconds();
    return cpu0 < 0.0 || cpu1 < 0.0 ? -1.0 : (cpu1 - cpu0) / (t1 - t0);
}

std::string game_binary()
{
    const char *other = std::getenv("KESTRIX_BENCH_GAME");
    return other && *other ? other : kx::game_binary();
}

// A 9 x 9 x 9 cube with no run of three on its front face and a clock long
// enough for the whole measurement.
std::string play_level_source()
{
    std::string s = "size 9\nclock 127\nquota 100\n";
    for (int p = 0; p < 9; ++p) {
        s += "plane " + std::to_string(p) + "\n";
        for (int row = 0; row < 9; ++row) {
            for (int x = 0; x < 9; ++x)
                s += std::to_string((x + 2 * row + 3 * p) % 8 + 1) + (x < 8 ? " " : "\n");
        }
    }
    return s;
}

struct running_game {
    kx::sandbox box;
    explicit running_game(const std::string &name) : box(name) { box.game = game_binary(); }
};

// The game at 1920x1080 full screen on a display of that size, walked like
// a player to the main menu at rest on START. A step that fails throws
// kx::step_failure naming it.
struct full_hd_game {
    kx::game_session session;
    explicit full_hd_game(const std::string &name) : session(name, FULL_HD_SCREEN) { session.box.game = game_binary(); }

    void start_in_menu()
    {
        session.start(FULL_HD_CONFIG);
        kx::shell_output("xdotool mousemove 960 540");
        session.to_main_menu();
    }
    int pid() { return session.box.pid(); }
};

void report_cores(benchmark::State &state, double cores)
{
    if (cores < 0.0) {
        state.SkipWithError("the game's processor time could not be read");
        return;
    }
    state.SetIterationTime(MEASURE_SECONDS);
    state.counters["cores"] = cores;
}

void BM_MenuIdleCores(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            full_hd_game g("bench-cores-menu");
            g.start_in_menu();
            report_cores(state, cores_over(g.pid(), MEASURE_SECONDS));
        } catch (const kx::step_failure &e) {
            state.SkipWithError(e.what());
        }
    }
}
BENCHMARK(BM_MenuIdleCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

void BM_LevelPlayCores(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            full_hd_game g("bench-cores-play");
            kx::sandbox &box = g.session.box;
            kx::write_file(box.path("full-cube.lvl"), play_level_source());
            std::string error;
            if (!box.use_fixture_levels({box.path("full-cube.lvl")}, &error)) {
                state.SkipWithError(("no level: " + error).c_str());
                return;
            }
            g.start_in_menu();
            g.session.choose_row("space", "new game", -180);        // START
            g.session.walk("new game", "Up", {-130, -80});          // NORMAL
            g.session.choose("space", "level start");
            g.session.choose("space", "level play");                // the cube at rest
            report_cores(state, cores_over(g.pid(), MEASURE_SECONDS));
        } catch (const kx::step_failure &e) {
            state.SkipWithError(e.what());
        }
    }
}
BENCHMARK(BM_LevelPlayCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Another client's window takes the keyboard focus: what a desktop does when
// the player switches to another program.
// Another client's window (xlogo) takes the keyboard focus; the game's
// cores while it holds it.
void measure_switched_away(benchmark::State &state, int game_pid)
{
    const pid_t other = fork();
    if (other == 0) {
        execlp("xlogo", "xlogo", "-geometry", "200x200+1700+860", static_cast<char *>(nullptr));
        _exit(127);
    }
    std::string other_window;
    for (int i = 0; i < 100 && other_window.empty(); ++i) {
        kx::wait_seconds(0.1);
        other_window = kx::shell_output("xdotool search --pid " + std::to_string(other) + " 2>/dev/null | head -n 1");
        if (other_window.empty())
            other_window = kx::shell_output("xdotool search --class xlogo 2>/dev/null | head -n 1");
    }
    if (other_window.empty()) {
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);
        state.SkipWithError("no other window");
        return;
    }
    kx::shell_output("xdotool mousemove 1800 960 windowfocus --sync " + other_window);
    kx::wait_seconds(1.0);
    report_cores(state, cores_over(game_pid, MEASURE_SECONDS));
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
}

void BM_SwitchedAwayCores(benchmark::State &state)
{
    for (auto _ : state) {
        try {
            full_hd_game g("bench-cores-away");
            g.start_in_menu();
            measure_switched_away(state, g.pid());
        } catch (const kx::step_failure &e) {
            state.SkipWithError(e.what());
        }
    }
}
BENCHMARK(BM_SwitchedAwayCores)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Seconds from the start of the process to the first damage of a window it
// shows, or -1 when none came within 30 s.
double start_to_first_frame(kx::sandbox &box)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return -1.0;
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(d, &damage_event, &damage_error)) {
        XCloseDisplay(d);
        return -1.0;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
    const double start = now_seconds();
    box.start({});
    double first = -1.0;
    int damages = 0;
    while (first < 0.0 && now_seconds() - start < 30.0 && box.running()) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify) {
                // Every top-level window the game shows, the one it draws
                // into among them; watched from once it is mapped, since
                // mapping paints its background.
                XDamageCreate(d, e.xmap.window, XDamageReportNonEmpty);
                XSync(d, False);
            } else if (e.type == damage_event + XDamageNotify) {
                // Taken, so that the next drawing reports again. The first
                // damage is the window's clearing as its mode is set.
                XDamageSubtract(d, reinterpret_cast<XDamageNotifyEvent *>(&e)->damage, None, None);
                if (++damages == 2) {
                    first = now_seconds() - start;
                    break;
                }
            }
        }
        usleep(500);
    }
    XCloseDisplay(d);
    return first;
}

void BM_StartToFirstFrame(benchmark::State &state)
{
    for (auto _ : state) {
        kx::private_display display(FULL_HD_SCREEN);
        if (!display.ready()) {
            state.SkipWithError("no display");
            return;
        }
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            running_game g("bench-first-frame");
            g.box.use_built_data();
            g.box.write_config(FULL_HD_CONFIG);
            const double t = start_to_first_frame(g.box);
            if (t < 0.0) {
                state.SkipWithError("no frame came");
                return;
            }
            times.push_back(t);
            g.box.send_signal(SIGTERM);
            g.box.finish(20.0);
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times[2]);
        state.counters["seconds"] = times[2];
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
