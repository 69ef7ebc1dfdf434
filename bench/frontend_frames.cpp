// Frame time and page faults of every screen in real AllegroGL windows of
// 640x480, 1280x720 and 1920x1080 (Mesa's llvmpipe under Xvfb), with the ratio
// of each to the frame that shows the cube of level 1 alone, and of each size
// to 640x480. Each size runs in a process of its own on an Xvfb display of
// its own size; the driver asks the three in turn for one round of a screen,
// so that a machine whose load changes during the run burdens every size
// alike. Each frame clears, draws, flips and waits for the renderer
// (glFinish). A screen is warmed up (long enough for the particle ring to
// fill), then drawn for 7 rounds of 30 frames: the time is the median
// round's; the faults are the minor page faults (getrusage) of all 210
// frames, per frame, and how many of the 210 frames made any. In steady state
// a frame should make none.
#include <allegro.h>
#include <alleggl.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/system.h"
#include "engine/util.h"
#include "flow/menus/menu_screen.h"
#include "flow/outputs.h"
#include "frontend/globals.h"
#include "frontend/hud.h"
#include "frontend/hud_items.h"
#include "frontend/menu_ids.h"
#include "frontend/screens.h"
#include "video/frame_stats.h"
#include "world/camera.h"
#include "world/draw.h"
#include "game/game.h"
#include "world/glyph_atlas.h"
#include "game/level.h"
#include "world/particles.h"
#include "game/level_data.h"
#include "world/resources.h"
#include "hiscore/hiscore.h"
#include "support/harness.h"

#include "../tests/frontend_sample.h"
#include "../tests/frontend_window.h"

namespace {

constexpr int WARM_FRAMES = 120;
constexpr int ROUNDS = 7;
constexpr int ROUND_FRAMES = 30;

struct view_size {
    int width, height;
};
const view_size SIZES[] = {{640, 480}, {1280, 720}, {1920, 1080}};
constexpr int SIZE_COUNT = sizeof SIZES / sizeof SIZES[0];

mwk_settings bench_settings{};
DATAFILE bench_data[2]{};
bool level_loaded = false;

// The game's own resources when they have been built, else the built-in font.
bool load_game_resources()
{
    if (chdir(KESTRIX_SOURCE_DIR) != 0 || access("data/system.dat", R_OK) != 0 || !zk_init())
        return false;
    if (!zk_load_level(1))
        return true;
    // The camera at rest in front of the cube and the selector on the
    // middle block of the front face, as play shows level 1 once it has
    // settled (the camera's update turns its angles into the eye's place).
    zk_level *level = zk_game.level;
    const int n = level->size;
    const float view_dist = 2 * mwk_length(3.0f * n, 3.0f * n);
    vexil_cam_set(0, 0, 0, -M_PI / 2, 0, view_dist, 15);
    vexil_cam_update();
    level->sel_col = level->sel_plane = static_cast<int8_t>(n / 2);
    level->sel_z_target = 3.0f * n;
    for (int i = 0; i < 200; i++)
        zk_level_update_selector(level, 1.0f);
    glFogf(GL_FOG_START, view_dist * 0.5f);
    glFogf(GL_FOG_END, view_dist * 1.2f);
    level_loaded = true;
    return true;
}

bool open_window(view_size size)
{
    if (!gl_window_open(size.width, size.height, 32))
        return false;
    mwk_settings_defaults(&bench_settings);
    bench_settings.detail = 1;
    bench_settings.music = bench_settings.sfx = 127;
    mwk_system.settings = &bench_settings;
    const hiscore_entry entries[HISCORE_COUNT] = {
        {987654, 36, "ACE"}, {50000, 35, "100%"}, {4000, 12, "KESTRIX"}, {300, 2, "BOB"},
        {0, 1, ""}};
    std::memcpy(hiscore_entries, entries, sizeof entries);
    if (load_game_resources())
        return true;
    return frontend_use_builtin_font(bench_data);
}

void game_record(int8_t state)
{
    zk_level *level = zk_game.level;
    frontend_load_game(frontend_busy_game(state));
    zk_game.level = level;
    time_fx = combo_fx = bonus_fx = 0;
    fxd = 30;
    afm = 0;
}

void menu_screen(int screen)
{
    menu_sys = menu_tar = screen;
    menu_fx = 0.0f;
    menu_dir = 0;
    menu_sel = 1;
    menu_ofs = 0;
    time_fx = 40;
}

// The level drawn as play draws it: level 1 of data/level.dat with the
// game's textures.
void draw_level()
{
    vexil_cam_apply();
    glDisable(GL_BLEND);
    zk_level_draw_standing(zk_game.level, 1.0f);
}

void frame(const std::function<void()> &draw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    zk_frame.tris = 0;
    mwk_system.anim_phase += 0.01f;
    if (mwk_system.anim_phase >= 2 * M_PI)
        mwk_system.anim_phase -= 2 * M_PI;
    draw();
    allegro_gl_flip();
    glFinish();
}

long minor_faults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// Processor time of the whole process (the renderer's threads included).
double cpu_ms()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct shown_screen {
    const char *name;
    bool needs_level;
    std::function<void()> set_up;
    std::function<void()> draw;
};

// One round of a screen in one window.
struct round_figures {
    double ms = 0;   // wall time per frame
    double cpu = 0;  // processor time of the round, all threads
    long faults = 0;
    int faulting = 0;  // frames that made any
    unsigned tris = 0;
};

round_figures measure_round(const shown_screen &s)
{
    round_figures f;
    const double cpu = cpu_ms();
    double time = 0;
    for (int i = 0; i < ROUND_FRAMES; i++) {
        const long before = minor_faults();
        const double start = now_ms();
        frame(s.draw);
        time += now_ms() - start;
        const long made = minor_faults() - before;
        f.faults += made;
        f.faulting += made > 0;
    }
    f.ms = time / ROUND_FRAMES;
    f.cpu = cpu_ms() - cpu;
    f.tris = zk_frame.tris;
    return f;
}

void tally_set_up()
{
    game_record(STATE_LEVEL_END);
    afm = 6;
    time_fx = 120;
    combo_fx = bonus_fx = 250;
}

void draw_tally()
{
    zk_hud_draw();
    zk_particles_update();
    zk_particles_draw();
}

std::vector<shown_screen> screens()
{
    const auto menu = [](void (*draw)()) {
        return [draw] {
            menu_background();
            draw();
        };
    };
    // A screen whose text throws sparks: the particles move and are drawn.
    const auto with_sparks = [](void (*draw)()) {
        return [draw] {
            draw();
            zk_particles_update();
            zk_particles_draw();
        };
    };
    return {
        {"cube alone (level 1)", true, [] { game_record(STATE_PLAY); }, draw_level},
        {"cube + HUD", true, [] { game_record(STATE_PLAY); },
         [] {
             draw_level();
             zk_hud_draw();
         }},
        {"HUD alone", false, [] { game_record(STATE_PLAY); }, zk_hud_draw},
        {"AFTERMATH tally", false, tally_set_up, draw_tally},
        // The same tally with the text through AllegroGL's font lists, as the
        // printer draws it without a glyph atlas.
        {"AFTERMATH tally, font lists", false, tally_set_up,
         [] {
             zk_glyph_atlas *atlas = zk_resources.glyphs;
             zk_resources.glyphs = nullptr;
             draw_tally();
             zk_resources.glyphs = atlas;
         }},
        {"pause box",
         false,
         [] {
             game_record(STATE_PAUSE);
             mwk_system.wave_amplitude = 40.0f;
         },
         zk_hud_draw},
        {"intro (PRESENTS, sparks)",
         false,
         [] {
             time_fx = 250;
             combo_fx = 120;
             bonus_fx = 0;
         },
         with_sparks(zk_intro)},
        {"title under the curtain",
         false,
         [] {
             bonus_fx = 250;
             flow_curtain_white(0.5f);
         },
         [] {
             zk_title();
             fade_curtain();
         }},
        {"main menu", false, [] { menu_screen(MENU_MAIN); }, menu(menu_main)},
        {"how to play: controls", false, [] { menu_screen(MENU_HOWTO + 1); }, menu(menu_howto)},
        {"options: audio", false, [] { menu_screen(MENU_SETAUDIO); }, menu(menu_setaudio)},
        {"options: controls", false, [] { menu_screen(MENU_SETCONTROLS); },
         menu(menu_setcontrols)},
        {"options: visuals", false, [] { menu_screen(MENU_SETPERF); }, menu(menu_setperf)},
        {"hall of fame", false, [] { menu_screen(MENU_HALLOFFAME); }, menu(menu_halloffame)},
        {"ending (sparks)",
         false,
         [] {
             afm = 3;
             menu_fx = 20.0f;
             combo_fx = 0;
         },
         with_sparks(zk_ending_text)},
        // What every frame of a size costs before it shows anything, and
        // the one layer under every menu: the floors the screens above
        // stand on.
        {"clear and flip alone", false, [] {}, [] {}},
        {"menu background alone", false, [] { menu_screen(MENU_MAIN); }, menu_background},
    };
}

// The CPU share of a text screen: the tally's items built, not drawn.
double text_items_us(size_t *items)
{
    tally_set_up();
    const int n = 2000;
    const double start = now_ms();
    size_t built = 0;
    for (int i = 0; i < n; i++)
        built += zk_hud_text_items().size();
    *items = built / n;
    return (now_ms() - start) * 1000.0 / n;
}

// --- One window, driven over its standard input and output ---
//
// Commands, one a line: "warm I" sets screen I up and draws it WARM_FRAMES
// times; "round I" draws it for a round and answers with the round's
// figures; "items 0" answers with the cost of the tally's text items. The
// first line it writes is "ready L", L being 1 when level 1 was loaded.
int window_main(view_size size)
{
    if (!open_window(size)) {
        std::printf("failed\n");
        return 1;
    }
    const std::vector<shown_screen> all = screens();
    // A running game, not a fresh process: glibc gives the top of its heap
    // back to the kernel at every free until it has once freed a large
    // block, which the game does long before its first level. Until then
    // every frame page-faults. Play's own frame, the cube and its HUD, does
    // it here before anything is measured.
    if (level_loaded) {
        all[1].set_up();
        for (int i = 0; i < WARM_FRAMES; i++)
            frame(all[1].draw);
    }
    std::printf("ready %d\n", level_loaded ? 1 : 0);
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        char command[16];
        int i = -1;
        if (std::sscanf(line, "%15s %d", command, &i) != 2 || i < 0 ||
            i >= static_cast<int>(all.size()))
            break;
        if (std::strcmp(command, "items") == 0) {
            size_t items = 0;
            const double us = text_items_us(&items);
            std::printf("tally text items built without drawing: %.1f us (%zu items)\n", us, items);
        } else if (std::strcmp(command, "warm") == 0) {
            all[i].set_up();
            for (int n = 0; n < WARM_FRAMES; n++)
                frame(all[i].draw);
            std::printf("ok\n");
        } else {
            const round_figures f = measure_round(all[i]);
            std::printf("%f %f %ld %d %u\n", f.ms, f.cpu, f.faults, f.faulting, f.tris);
        }
        std::fflush(stdout);
    }
    return 0;
}

// --- The driver ---

struct window_process {
    view_size size;
    pid_t pid = -1;
    FILE *to = nullptr, *from = nullptr;
    bool level = false;

    bool ask(const std::string &command, std::string *answer)
    {
        char line[256];
        if (std::fprintf(to, "%s\n", command.c_str()) < 0 || std::fflush(to) != 0 ||
            !std::fgets(line, sizeof line, from))
            return false;
        *answer = line;
        return true;
    }
};

// Starts this program on the display named by DISPLAY for one window size.
bool spawn_window(const char *self, window_process &w)
{
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return false;
    w.pid = fork();
    if (w.pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        const std::string width = std::to_string(w.size.width),
                          height = std::to_string(w.size.height);
        execl(self, self, "--window", width.c_str(), height.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    // The window processes started later must not hold this one's pipes:
    // its input would never end.
    fcntl(in[1], F_SETFD, FD_CLOEXEC);
    fcntl(out[0], F_SETFD, FD_CLOEXEC);
    w.to = fdopen(in[1], "w");
    w.from = fdopen(out[0], "r");
    char line[64];
    if (w.pid < 0 || !w.to || !w.from || !std::fgets(line, sizeof line, w.from) ||
        std::strncmp(line, "ready", 5) != 0)
        return false;
    w.level = std::strcmp(line, "ready 1\n") == 0;
    return true;
}

// The figures of one screen at one size, over every round.
struct figures {
    double ms = 0;   // median round
    double cpu = 0;  // per frame
    double faults = 0;
    int faulting = 0;
    unsigned tris = 0;
    bool measured = false;
};

figures summarise(std::vector<round_figures> rounds)
{
    figures f;
    if (rounds.empty())
        return f;
    for (const round_figures &r : rounds) {
        f.cpu += r.cpu;
        f.faults += r.faults;
        f.faulting += r.faulting;
    }
    const double frames = static_cast<double>(rounds.size()) * ROUND_FRAMES;
    f.cpu /= frames;
    f.faults /= frames;
    f.tris = rounds.back().tris;
    std::sort(rounds.begin(), rounds.end(),
              [](const round_figures &a, const round_figures &b) { return a.ms < b.ms; });
    f.ms = rounds[rounds.size() / 2].ms;
    f.measured = true;
    return f;
}

std::string ratio(double a, double b)
{
    char text[16] = "-";
    if (a > 0 && b > 0)
        std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

// The table of one size, each screen against the cube alone.
void print_size_table(view_size size, const std::vector<shown_screen> &all,
                      const std::vector<figures> &by_screen)
{
    char title[32];
    std::snprintf(title, sizeof title, "screen (%dx%d)", size.width, size.height);
    std::printf("%-28s %8s %7s %7s %7s %12s %14s %5s\n", title, "ms/frame", "x cube", "cpu ms",
                "x cube", "faults/frame", "faulty frames", "tris");
    const figures &cube = by_screen[0];
    for (size_t i = 0; i < all.size(); i++) {
        const figures &f = by_screen[i];
        if (!f.measured) {
            std::printf("%-28s   (data/level.dat not built)\n", all[i].name);
            continue;
        }
        std::printf("%-28s %8.2f %7s %7.2f %7s %12.1f %10d/%3d %5u\n", all[i].name, f.ms,
                    ratio(f.ms, cube.ms).c_str(), f.cpu, ratio(f.cpu, cube.cpu).c_str(), f.faults,
                    f.faulting, ROUNDS * ROUND_FRAMES, f.tris);
    }
    std::printf("\n");
}

// Every size side by side: the time of a frame and how many times that of
// 640x480 it takes, in wall time and in processor time.
void print_comparison(const std::vector<shown_screen> &all,
                      const std::vector<std::vector<figures>> &by_size)
{
    std::printf("%-28s %8s %8s %9s %8s %9s %9s\n", "ms/frame", "640x480", "1280x720", "1920x1080",
                "x 640", "cpu x 640", "1080p fps");
    for (size_t i = 0; i < all.size(); i++) {
        const figures &small = by_size[0][i], &large = by_size[SIZE_COUNT - 1][i];
        if (!small.measured || !large.measured)
            continue;
        std::printf("%-28s %8.2f %8.2f %9.2f %8s %9s %9.0f\n", all[i].name, small.ms,
                    by_size[1][i].ms, large.ms, ratio(large.ms, small.ms).c_str(),
                    ratio(large.cpu, small.cpu).c_str(), 1000.0 / large.ms);
    }
}

int driver_main(const char *self)
{
    // One display of each size; DISPLAY names the newest while a window
    // process is started on it.
    std::vector<std::unique_ptr<kx::private_display>> displays;
    std::vector<window_process> windows;
    for (const view_size &size : SIZES) {
        const std::string screen =
            std::to_string(size.width) + "x" + std::to_string(size.height) + "x24";
        // Xvfb tells on its standard error of every display number it finds
        // taken on its way to a free one.
        const int saved_stderr = dup(2), quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        displays.push_back(std::make_unique<kx::private_display>(screen));
        dup2(saved_stderr, 2);
        close(saved_stderr);
        close(quiet);
        window_process w;
        w.size = size;
        if (!displays.back()->ready() || !spawn_window(self, w)) {
            std::fprintf(stderr, "frontend_frames: no OpenGL window of %s\n", screen.c_str());
            return 1;
        }
        windows.push_back(w);
    }
    if (!windows[0].level)
        std::printf("data/ is not built: the built-in font stands in, and there is no level\n");

    const std::vector<shown_screen> all = screens();
    std::vector<std::vector<figures>> by_size(SIZE_COUNT, std::vector<figures>(all.size()));
    for (size_t i = 0; i < all.size(); i++) {
        if (all[i].needs_level && !windows[0].level)
            continue;
        std::string answer;
        const std::string index = std::to_string(i);
        for (window_process &w : windows)
            if (!w.ask("warm " + index, &answer))
                return 1;
        std::vector<std::vector<round_figures>> rounds(SIZE_COUNT);
        for (int r = 0; r < ROUNDS; r++)
            for (int s = 0; s < SIZE_COUNT; s++) {
                round_figures f;
                if (!windows[s].ask("round " + index, &answer) ||
                    std::sscanf(answer.c_str(), "%lf %lf %ld %d %u", &f.ms, &f.cpu, &f.faults,
                                &f.faulting, &f.tris) != 5)
                    return 1;
                rounds[s].push_back(f);
            }
        for (int s = 0; s < SIZE_COUNT; s++)
            by_size[s][i] = summarise(rounds[s]);
    }
    std::string items;
    if (!windows[0].ask("items 0", &items))
        return 1;
    for (window_process &w : windows) {
        std::fclose(w.to);
        std::fclose(w.from);
        waitpid(w.pid, nullptr, 0);
    }

    for (int s = 0; s < SIZE_COUNT; s++)
        print_size_table(SIZES[s], all, by_size[s]);
    print_comparison(all, by_size);
    std::printf("\n%s", items.c_str());
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0)
        return window_main({std::atoi(argv[2]), std::atoi(argv[3])});
    return driver_main(argv[0]);
}
