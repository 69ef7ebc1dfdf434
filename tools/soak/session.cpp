// The game under soak: starting it in its scratch tree, pressing keys,
// looking at its screen and sampling its resident memory.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "soak.h"
#include "support/screens.h"

const std::vector<soak_key> SOAK_KEYS = {
    {"Up", 84},  {"Down", 85},   {"Left", 82},   {"Right", 83},    {"q", 17},         {"e", 5},
    {"space", 75}, {"Escape", 59}, {"a", 1},       {"d", 4},         {"F1", 47},        {"x", 24},
    {"7", 34},   {"Return", 67}, {"Tab", 64},    {"BackSpace", 63}, {"F5", 51},       {"KP_Add", 89},
};

namespace {

const char *const BUTTON_KEYS[10] = {"Up", "Down", "Left", "Right", "RotLeft", "RotRight", "Ok", "Cancel",
                                     "CamLeft", "CamRight"};

// A field of /proc/PID/status in KiB ("VmRSS", "RssAnon"), or -1.
long status_kib(int pid, const std::string &field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// The game's memory now; false when it cannot be read (the game ended).
bool sample_memory(const soak_session &s, double seconds, rss_sample &out)
{
    const int pid = s.box.pid();
    out = {seconds, s.runs, status_kib(pid, "RssAnon"), status_kib(pid, "VmRSS")};
    return out.anon_kib > 0 && out.rss_kib > 0;
}

// The key names of the bindings in the configuration file; a code the soak
// cannot have pressed keeps the default key.
void read_bindings(soak_session &s)
{
    const std::string cfg = s.box.config();
    for (int i = 0; i < 10; ++i) {
        s.buttons[i] = SOAK_KEYS[i].keysym;
        const std::string value = kx::config_value(cfg, BUTTON_KEYS[i]);
        const long code = value.empty() ? 0 : std::strtol(value.c_str(), nullptr, 0) & 0x0fffffff;
        for (const soak_key &k : SOAK_KEYS)
            if (!value.empty() && k.code == code)
                s.buttons[i] = k.keysym;
    }
}

}  // namespace

soak_session::soak_session(double run_seconds) : box("soak"), seconds(run_seconds)
{
    began = std::chrono::steady_clock::now();
    png = box.path("view.png");
}

double soak_elapsed(const soak_session &s)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.began).count();
}

bool soak_time_up(const soak_session &s) { return soak_elapsed(s) >= s.seconds; }

void soak_tick(soak_session &s)
{
    const double now = soak_elapsed(s);
    if (now < s.next_sample || !s.box.running())
        return;
    s.next_sample = now + 3.0;
    rss_sample sample;
    if (sample_memory(s, now, sample))
        s.rss.push_back(sample);
}

void soak_sample_menu(soak_session &s)
{
    rss_sample sample;
    if (sample_memory(s, soak_elapsed(s), sample))
        s.menu_rss.push_back(sample);
}

void soak_wait(soak_session &s, double seconds)
{
    const double until = soak_elapsed(s) + seconds;
    while (soak_elapsed(s) < until) {
        soak_tick(s);
        kx::wait_seconds(std::min(0.25, until - soak_elapsed(s) + 0.001));
    }
}

void soak_press(soak_session &s, const char *driver, const std::string &keysym)
{
    kx::press_key(s.window, keysym);
    ++s.presses[driver];
    soak_tick(s);
}

void soak_push(soak_session &s, const char *driver, soak_button b) { soak_press(s, driver, s.buttons[b]); }

std::string soak_look(soak_session &s)
{
    soak_tick(s);
    const std::string kind = kx::screen_kind(kx::capture_game_view(s.png));
    if (!kind.empty())
        ++s.seen[kind];
    return kind;
}

std::string soak_wait_for(soak_session &s, const std::vector<std::string> &kinds, double timeout)
{
    const double until = soak_elapsed(s) + timeout;
    std::string kind;
    do {
        kind = soak_look(s);
        for (const std::string &k : kinds)
            if (kind == k)
                return kind;
        soak_wait(s, 0.3);
    } while (soak_elapsed(s) < until && s.box.running());
    return kind;
}

bool soak_start(soak_session &s)
{
    // Every run starts from the soak's own settings: the monkey may have
    // saved full screen or turned the statistics off, and without either a
    // window with frames in its title the soak cannot find the game. What it
    // saved was read back when its run ended.
    s.box.write_config(kx::WINDOWED_CONFIG);
    read_bindings(s);
    ++s.runs;
    s.window = kx::start_game(s.box, "");
    return !s.window.empty();
}

void soak_finish(soak_session &s, const char *how, double timeout)
{
    const kx::run_result r = s.box.finish(timeout);
    s.window.clear();
    char text[160];
    std::snprintf(text, sizeof text, "run %d: %s, status %d%s", s.runs, how, r.status,
                  r.timed_out ? " (killed)" : "");
    s.ends.push_back(text);
    if (r.status != 0 || r.timed_out)
        s.failures.push_back(text);
    std::printf("soak: %.0f s: %s\n", soak_elapsed(s), text);
    std::fflush(stdout);
    soak_check_files(s);
}

bool soak_ended(soak_session &s, const char *how)
{
    if (s.window.empty() || s.box.running())
        return false;
    soak_finish(s, how, 5.0);
    return true;
}

void soak_close(soak_session &s, const char *why)
{
    if (!kx::request_close())
        s.failures.push_back(std::string("no close button to press (") + why + ")");
    soak_finish(s, why, 60.0);
}
