// Frame time and page faults of every screen in a real 640x480 AllegroGL
// window (Mesa's llvmpipe under Xvfb), all in one process, with the ratio of
// each to the frame that shows the cube of level 1 alone. Each frame clears,
// draws, flips and waits for the renderer (glFinish). A screen is warmed up
// (long enough for the particle ring to fill), then drawn for 7 rounds of 30
// frames: the time is the median round's; the faults are the minor page
// faults (getrusage) of all 210 frames, per frame, and how many of the 210
// frames made any. In steady state a frame should make none.
#include <allegro.h>
#include <alleggl.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/system.h"
#include "engine/util.h"
#include "flow/globals.h"
#include "flow/hud.h"
#include "flow/hud_items.h"
#include "frontend/screens.h"
#include "game/camera.h"
#include "game/draw.h"
#include "game/game.h"
#include "game/glyph_atlas.h"
#include "game/particles.h"
#include "game/resources.h"
#include "hiscore/hiscore.h"

#include "../tests/frontend_sample.h"
#include "../tests/frontend_window.h"

namespace {

constexpr int WARM_FRAMES = 120;
constexpr int ROUNDS = 7;
constexpr int ROUND_FRAMES = 30;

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
    const int n = zk_game.level->size;
    const float view_dist = 2 * length(3.0f * n, 3.0f * n);
    vexil_cam_set(0, 0, 0, -M_PI / 2, 0, view_dist, 15);
    glFogf(GL_FOG_START, view_dist * 0.5f);
    glFogf(GL_FOG_END, view_dist * 1.2f);
    level_loaded = true;
    return true;
}

bool open_window()
{
    if (!frontend_open_window())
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
    std::printf("data/system.dat is not built: the built-in font stands in\n");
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
    zk_level_updatedraw(zk_game.level, 1.0f, ZK_DRAW);
}

void frame(const std::function<void()> &draw)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    zk_game.tris = 0;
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

struct figures {
    double ms = 0;   // wall time per frame, median round
    double cpu = 0;  // processor time per frame, all threads
    double faults = 0;
    int faulting = 0;  // frames that made any
    uint32_t tris = 0;
};

figures measure(const shown_screen &s)
{
    s.set_up();
    for (int i = 0; i < WARM_FRAMES; i++)
        frame(s.draw);
    std::vector<double> rounds;
    long faults = 0;
    int faulting = 0;
    const double cpu = cpu_ms();
    for (int r = 0; r < ROUNDS; r++) {
        double time = 0;
        for (int i = 0; i < ROUND_FRAMES; i++) {
            const long before = minor_faults();
            const double start = now_ms();
            frame(s.draw);
            time += now_ms() - start;
            const long made = minor_faults() - before;
            faults += made;
            faulting += made > 0;
        }
        rounds.push_back(time / ROUND_FRAMES);
    }
    figures f;
    f.cpu = (cpu_ms() - cpu) / (ROUNDS * ROUND_FRAMES);
    f.faults = static_cast<double>(faults) / (ROUNDS * ROUND_FRAMES);
    f.faulting = faulting;
    std::sort(rounds.begin(), rounds.end());
    f.ms = rounds[ROUNDS / 2];
    f.tris = zk_game.tris;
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
             zk_glyph_atlas *atlas = zk_game.glyphs;
             zk_game.glyphs = nullptr;
             draw_tally();
             zk_game.glyphs = atlas;
         }},
        {"pause box",
         false,
         [] {
             game_record(STATE_PAUSE);
             mwk_system.wave_amplitude = 40.0f;
         },
         zk_hud_draw},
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
         [] {
             zk_ending_text();
             zk_particles_update();
             zk_particles_draw();
         }},
    };
}

}  // namespace

int main()
{
    if (!open_window()) {
        std::fprintf(stderr, "frontend_frames: no OpenGL window (is there an X display?)\n");
        return 1;
    }
    // "x cube": the ratio to the cube of level 1 alone, of the wall time and
    // of the processor time (steadier on a busy machine).
    std::printf("%-28s %8s %7s %7s %7s %12s %14s %5s\n", "screen (640x480)", "ms/frame",
                "x cube", "cpu ms", "x cube", "faults/frame", "faulty frames", "tris");
    // A running game, not a fresh process: glibc gives the top of its heap
    // back to the kernel at every free until it has once freed a large
    // block, which the game does long before its first level. Until then
    // every frame page-faults. Play's own frame, the cube and its HUD, does
    // it here before anything is measured.
    const std::vector<shown_screen> all = screens();
    if (level_loaded) {
        all[1].set_up();
        for (int i = 0; i < WARM_FRAMES; i++)
            frame(all[1].draw);
    }
    double cube_ms = 0, cube_cpu = 0;
    for (const shown_screen &s : all) {
        if (s.needs_level && !level_loaded) {
            std::printf("%-28s   (data/level.dat not built)\n", s.name);
            continue;
        }
        const figures f = measure(s);
        if (cube_ms == 0 && s.needs_level) {
            cube_ms = f.ms;
            cube_cpu = f.cpu;
        }
        char ratio[16] = "-", cpu_ratio[16] = "-";
        if (cube_ms > 0) {
            std::snprintf(ratio, sizeof ratio, "%.2f", f.ms / cube_ms);
            std::snprintf(cpu_ratio, sizeof cpu_ratio, "%.2f", f.cpu / cube_cpu);
        }
        std::printf("%-28s %8.2f %7s %7.2f %7s %12.1f %10d/%3d %5u\n", s.name, f.ms, ratio,
                    f.cpu, cpu_ratio, f.faults, f.faulting, ROUNDS * ROUND_FRAMES, f.tris);
        std::fflush(stdout);
    }

    // The CPU share of a text screen: the tally's items built, not drawn.
    tally_set_up();
    const int n = 2000;
    const double start = now_ms();
    size_t items = 0;
    for (int i = 0; i < n; i++)
        items += zk_hud_text_items().size();
    std::printf("tally text items built without drawing: %.1f us (%zu items)\n",
                (now_ms() - start) * 1000.0 / n, items / n);
    return 0;
}
