#include "support/harness.h"

#include "support/budget.h"

// Before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace kx {

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void write_file(const std::string &path, const std::string &text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

bool file_exists(const std::string &path) { return fs::exists(path); }

std::vector<std::string> lines_of(const std::string &text)
{
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);)
        lines.push_back(line);
    return lines;
}

std::string source_dir() { return KESTRIX_SOURCE_DIR; }
std::string binary_dir() { return KESTRIX_BINARY_DIR; }
std::string built_data_dir() { return KESTRIX_BUILT_DATA_DIR; }
std::string game_binary() { return binary_dir() + "/kestrix"; }

sandbox::sandbox(const std::string &name)
{
    dir_ = binary_dir() + "/test-scratch/" + name;
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/data");
    fs::create_directories(dir_ + "/user");
    write_file(dir_ + "/data/system.dat", "");
    work = dir_;
    game = game_binary();
    // No xmessage on this PATH: Allegro then writes message boxes to stderr.
    env["PATH"] = "/nonexistent";
    env["HOME"] = dir_;
    env["OMP_THREAD_LIMIT"] = "1";  // tesseract: see support/ocr.h
    // The game speaks English whatever language the machine running the
    // tests has; a test of another language sets it.
    for (const char *language : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env[language] = "\x01";
}

sandbox::~sandbox()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void sandbox::use_built_data()
{
    fs::remove_all(dir_ + "/data");
    fs::create_directory_symlink(built_data_dir(), dir_ + "/data");
}

bool sandbox::use_fixture_levels(const std::vector<std::string> &level_sources, std::string *error)
{
    fs::remove_all(dir_ + "/data");
    fs::create_directories(dir_ + "/data");
    for (const auto &e : fs::directory_iterator(built_data_dir()))
        if (e.path().filename() != "level.dat")
            fs::create_symlink(e.path(), dir_ + "/data/" + e.path().filename().string());
    std::vector<std::string> args = {"build", "data/level.dat"};
    args.insert(args.end(), level_sources.begin(), level_sources.end());
    const run_result r = run(binary_dir() + "/kestrix-levels", args);
    if (r.status != 0 && error)
        *error = r.out + r.err;
    return r.status == 0;
}

void sandbox::write_config(const std::string &text) { write_file(path("user/kestrix.cfg"), text); }

namespace {

int spawn(const std::string &dir, const std::map<std::string, std::string> &env,
          const std::string &program, const std::vector<std::string> &args, const std::string &in_path,
          const std::string &out_path, const std::string &err_path)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (chdir(dir.c_str()) != 0)
        _exit(126);
    for (const auto &[k, v] : env) {
        if (v == "\x01")
            unsetenv(k.c_str());
        else
            setenv(k.c_str(), v.c_str(), 1);
    }
    int in = open(in_path.empty() ? "/dev/null" : in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setpgid(0, 0);
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// What the sanitizers reported in the process `pid`: in the sanitizer build
// (make test-sanitize) each process writes its reports to <log_path>.<pid>.
std::string sanitizer_report(int pid)
{
    const char *options = std::getenv("ASAN_OPTIONS");
    std::smatch m;
    const std::string text = options ? options : "";
    if (!std::regex_search(text, m, std::regex("(^|:)log_path=([^:]+)")))
        return "";
    return read_file(m[2].str() + "." + std::to_string(pid));
}

// Waits for the child up to the time limit, or to the end of the test's
// budget when that comes sooner; kills its process group after it. A
// sanitizer report of the child fails the test that ran it; the end of the
// budget fails it at this step.
void wait_child(int pid, double timeout_seconds, run_result &r, const std::string &what)
{
    const std::string step = what + " to end";
    double limit = timeout_seconds;
    try {
        limit = within_budget(timeout_seconds, step);
    } catch (const step_failure &) {
        limit = 0.0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    int status = 0;
    for (;;) {
        int got = waitpid(pid, &status, WNOHANG);
        if (got == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            r.timed_out = true;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::string report = sanitizer_report(pid);
    if (!report.empty())
        ADD_FAILURE() << "the sanitizers reported a fault of process " << pid << ":\n" << report;
    if (r.timed_out && limit < timeout_seconds)
        fail_wait(step, "did not end", limit);
}

std::string program_name(const std::string &path) { return fs::path(path).filename().string(); }

}  // namespace

run_result sandbox::run(const std::string &program, const std::vector<std::string> &args,
                        double timeout_seconds, const std::string &stdin_text) const
{
    const std::string in_path = dir_ + "/.stdin", out_path = dir_ + "/.stdout",
                      err_path = dir_ + "/.stderr";
    write_file(in_path, stdin_text);
    run_result r;
    int pid = spawn(work, env, program, args, in_path, out_path, err_path);
    wait_child(pid, timeout_seconds, r, program_name(program));
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

void sandbox::start(const std::vector<std::string> &args)
{
    out_path_ = dir_ + "/.stdout";
    err_path_ = dir_ + "/.stderr";
    pid_ = spawn(work, env, game, args, "", out_path_, err_path_);
}

bool sandbox::running() const
{
    if (pid_ <= 0)
        return false;
    siginfo_t info{};
    // WNOWAIT leaves an ended child for finish() to collect.
    return waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

bool sandbox::send_signal(int signal) const { return running() && kill(pid_, signal) == 0; }

run_result sandbox::finish(double timeout_seconds)
{
    run_result r;
    if (pid_ <= 0)
        return r;
    const int pid = pid_;
    pid_ = -1;
    wait_child(pid, timeout_seconds, r, program_name(game));
    r.out = read_file(out_path_);
    r.err = read_file(err_path_);
    return r;
}

std::string shell_output(const std::string &command)
{
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

bool built_data_present() { return file_exists(built_data_dir() + "/system.dat"); }

void wait_seconds(double seconds)
{
    char step[48];
    std::snprintf(step, sizeof step, "a pause of %g s", seconds);
    const double granted = within_budget(seconds, step);
    std::this_thread::sleep_for(std::chrono::duration<double>(granted));
    if (granted < seconds)
        fail_wait(step, "not over", granted);
}

namespace {

// A file of its own for the output of each X server of a test (named by
// the test and counted within it, so that the next run of the test writes
// over it): Xvfb's lines are read when its display fails to come up, and
// stay out of the test's log otherwise.
std::string display_log_path()
{
    static int count = 0;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "display";
    for (char &c : name)
        if (c == '/')
            c = '-';
    const std::string dir = binary_dir() + "/test-scratch/displays";
    fs::create_directories(dir);
    return dir + "/" + name + "-" + std::to_string(++count) + ".log";
}

// The display number Xvfb writes to the pipe once it takes connections, ""
// when it ends or stays silent for `seconds`.
std::string read_display_number(int fd, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string number;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return "";
        char c;
        if (read(fd, &c, 1) != 1)
            return "";
        if (c == '\n')
            return number;
        number += c;
    }
}

}  // namespace

// Xvfb chooses a display number no other server holds and writes it to a
// pipe once it takes connections (-displayfd): tests that start their
// displays at the same moment never share one. It finds that number by
// trying 0, 1, 2 ... in turn, and for each one another server holds it logs
// "_XSERVTransSocketUNIXCreateListener: ...SocketCreateListener() failed"
// and "server already running" before it goes on to the next: these lines
// are the search, not a collision (the listening socket is the lock, and
// only one server can bind it). Without -noreset the server resets itself
// each time its last client leaves, and drops the connection of a client
// that arrives meanwhile: a game started just after another ended (or after
// the xdpyinfo below) then fails to open the display. -r: no key
// autorepeat, so that a tap (press_key) stretched past the server's
// autorepeat delay by a busy machine stays one press.
private_display::private_display(const std::string &screen)
{
    const char *old = std::getenv("DISPLAY");
    old_ = old ? old : "";
    log_ = display_log_path();
    int ready_pipe[2];
    if (pipe(ready_pipe) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        close(ready_pipe[0]);
        const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        const std::string fd = std::to_string(ready_pipe[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", "-r", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(ready_pipe[1]);
    const std::string number = pid_ > 0 ? read_display_number(ready_pipe[0], within_budget(30.0, "the X server")) : "";
    close(ready_pipe[0]);
    if (!number.empty()) {
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
        ready_ = std::system("xdpyinfo >/dev/null 2>&1") == 0;
    }
    if (!ready_)
        std::fprintf(stderr, "private_display: Xvfb %s did not come up (display '%s'); its output (%s):\n%s\n",
                     screen.c_str(), name_.c_str(), log_.c_str(), read_file(log_).c_str());
}

void private_display::use() const
{
    if (!name_.empty())
        setenv("DISPLAY", name_.c_str(), 1);
}

void private_display::end()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

private_display::~private_display()
{
    end();
    setenv("DISPLAY", old_.c_str(), 1);
}

std::vector<std::string> game_windows()
{
    std::istringstream ids(shell_output("xdotool search --name '^Zorvane Kestrix II' 2>/dev/null"));
    std::vector<std::string> found;
    for (std::string id; std::getline(ids, id);)
        if (!id.empty())
            found.push_back(id);
    return found;
}

std::string window_title(const std::string &window)
{
    return shell_output("xdotool getwindowname " + window + " 2>/dev/null");
}

bool title_shows_frames(const std::string &title)
{
    static const std::regex with_frames("^Zorvane Kestrix II - FPS: [1-9][0-9]*");
    return std::regex_search(title, with_frames);
}

void press_key(const std::string &window, const std::string &keysym, double hold_seconds)
{
    std::string focus = "xdotool windowfocus --sync " + window + " >/dev/null 2>&1";
    std::system(focus.c_str());
    std::system(("xdotool keydown " + keysym).c_str());
    std::this_thread::sleep_for(std::chrono::duration<double>(hold_seconds));
    std::system(("xdotool keyup " + keysym).c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

namespace {

bool lists_protocol(Display *d, Window w, Atom protocol)
{
    Atom *protocols = nullptr;
    int n = 0;
    bool found = false;
    if (XGetWMProtocols(d, w, &protocols, &n)) {
        for (int i = 0; i < n; ++i)
            found = found || protocols[i] == protocol;
        XFree(protocols);
    }
    return found;
}

}  // namespace

bool request_close()
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const Atom wm_protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom wm_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
    bool sent = false;
    const std::string ids = shell_output("xdotool search --classname '^kestrix$' 2>/dev/null");
    for (const std::string &id : lines_of(ids)) {
        const Window w = std::strtoul(id.c_str(), nullptr, 10);
        XWindowAttributes a;
        if (sent || !XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable ||
            !lists_protocol(d, w, wm_delete))
            continue;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = wm_protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(wm_delete);
        e.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(d, w, False, NoEventMask, &e) != 0;
    }
    XSync(d, False);
    XCloseDisplay(d);
    return sent;
}

bool screenshot(const std::string &png_path)
{
    fs::create_directories(fs::path(png_path).parent_path());
    std::string cmd = "import -window root '" + png_path + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && fs::exists(png_path);
}

// --- Driving the game through its menus ---

const char *const WINDOWED_CONFIG = "[Video]\nWidth = 640\nHeight = 480\nFullscreen = 0\nDepth = 32\n";

// What the game said when it ended before showing a window: its output and
// the end of its log.
static void report_failed_start(sandbox &box)
{
    std::fprintf(stderr, "start_game: the game ended before it drew a frame\n");
    std::fprintf(stderr, "--- its standard output ---\n%s\n--- its standard error ---\n%s\n",
                 read_file(box.path(".stdout")).c_str(), read_file(box.path(".stderr")).c_str());
    std::fprintf(stderr, "--- user/kestrix.log ---\n%s\n", box.log().c_str());
}

std::string start_game(sandbox &box, const std::string &config, const std::vector<std::string> &args)
{
    if (!config.empty())
        box.write_config(config);
    box.start(args);
    // Every window of the game's name is looked at again each time: the
    // window of a game that has just ended may still be listed for a moment,
    // and it never shows frames.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(within_budget(75.0, "the game's window"));
    while (std::chrono::steady_clock::now() < deadline && box.running()) {
        for (const std::string &id : game_windows())
            if (title_shows_frames(window_title(id)))
                return id;
        wait_seconds(0.1);
    }
    if (!box.running())
        report_failed_start(box);
    return "";
}

std::string config_value(const std::string &config, const std::string &key)
{
    std::smatch m;
    const std::regex line("(^|\n)" + key + " *= *([^\n]*)");
    return std::regex_search(config, m, line) ? m[2].str() : "";
}

// --- Looking at the game's picture ---

rgb image::at(int x, int y) const
{
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {data[i], data[i + 1], data[i + 2]};
}

namespace {

struct geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// The largest window of the game's class ("kestrix"): the OpenGL view.
// Allegro's own small window, never shown, keeps Allegro's class.
geometry game_view_geometry()
{
    geometry best;
    const std::string ids = shell_output("xdotool search --classname '^kestrix$' 2>/dev/null");
    for (const std::string &id : lines_of(ids)) {
        geometry g;
        const std::string shell = shell_output("xdotool getwindowgeometry --shell " + id + " 2>/dev/null");
        for (const std::string &line : lines_of(shell)) {
            const size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string k = line.substr(0, eq);
            const int v = std::atoi(line.c_str() + eq + 1);
            if (k == "X") g.x = v;
            else if (k == "Y") g.y = v;
            else if (k == "WIDTH") g.width = v;
            else if (k == "HEIGHT") g.height = v;
        }
        if (g.width * g.height > best.width * best.height)
            best = g;
    }
    return best;
}

// A binary PPM (P6, maximum 255) as written by ImageMagick.
image parse_ppm(const std::string &bytes)
{
    image img;
    std::istringstream in(bytes);
    std::string magic;
    int maxval = 0;
    in >> magic >> img.width >> img.height >> maxval;
    in.get();
    if (!in || magic != "P6" || maxval != 255 || img.width <= 0 || img.height <= 0)
        return {};
    img.data.resize(static_cast<size_t>(img.width) * img.height * 3);
    in.read(reinterpret_cast<char *>(img.data.data()), static_cast<std::streamsize>(img.data.size()));
    if (in.gcount() != static_cast<std::streamsize>(img.data.size()))
        return {};
    return img;
}

}  // namespace

image capture_game_view(const std::string &png_path)
{
    const geometry g = game_view_geometry();
    if (g.width <= 0 || g.height <= 0)
        return {};
    fs::create_directories(fs::path(png_path).parent_path());
    char crop[96];
    std::snprintf(crop, sizeof crop, "%dx%d+%d+%d", g.width, g.height, g.x, g.y);
    const std::string cmd = "import -window root -crop " + std::string(crop) + " +repage '" + png_path +
                            "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        return {};
    std::string bytes;
    if (FILE *p = popen(("convert '" + png_path + "' -depth 8 ppm:- 2>/dev/null").c_str(), "r")) {
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            bytes.append(buf, n);
        pclose(p);
    }
    return parse_ppm(bytes);
}

image wait_for_view(const std::string &png_path, const std::function<bool(const image &)> &shows,
                    double timeout_seconds)
{
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(within_budget(timeout_seconds, "a picture of the view"));
    image img;
    do {
        img = capture_game_view(png_path);
        if (!img.empty() && shows(img))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return img;
}

// The screen space keeps its proportions in a view of another shape than
// 4:3: it is centred, and the longer side shows more of it.
int view_x(const image &img, double x)
{
    if (img.width * 3 <= img.height * 4)
        return static_cast<int>((x + 320.0) * img.width / 640.0);
    return static_cast<int>(img.width / 2.0 + x * img.height / 480.0);
}

int view_y(const image &img, double y)
{
    if (img.width * 3 >= img.height * 4)
        return static_cast<int>((240.0 - y) * img.height / 480.0);
    return static_cast<int>(img.height / 2.0 - y * img.width / 640.0);
}

rect text_box(const image &img, double x, double y, double half_width)
{
    return {view_x(img, x - half_width), view_y(img, y + 12.0), view_x(img, x + half_width),
            view_y(img, y - 12.0)};
}

bool near(const rgb &c, int r, int g, int b, int tolerance)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

double blue_excess(const image &img, int y)
{
    if (y < 0 || y >= img.height || img.width <= 0)
        return 0.0;
    double sum = 0.0;
    for (int x = 0; x < img.width; ++x) {
        const rgb c = img.at(x, y);
        sum += c.b - c.r;
    }
    return sum / img.width;
}

const rgb PLAY_CLEAR{131, 146, 154};

namespace {

// What is not clear colour in the middle rows spans no more than 390 units
// and covers the middle: the cube as it looks at rest (the zoom-in draws it
// far larger at first).
bool cube_compact(const image &img)
{
    const auto clear = [&](int x, int y) { return near(img.at(x, y), PLAY_CLEAR.r, PLAY_CLEAR.g, PLAY_CLEAR.b); };
    // Below the cube only the idle clock and its caption over it may differ
    // from the clear colour.
    const rect clock{view_x(img, -40), view_y(img, -184), view_x(img, 40), view_y(img, -228)};
    for (int y = view_y(img, -190); y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if ((x < clock.x0 || x >= clock.x1 || y < clock.y0 || y >= clock.y1) && !clear(x, y))
                return false;
    int x0 = img.width, x1 = -1;
    for (int y = img.height / 8; y < 7 * img.height / 8; ++y)
        for (int x = 0; x < img.width; ++x)
            if (!clear(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
            }
    return x1 >= x0 && x1 - x0 <= view_x(img, 390) - view_x(img, 0) && !clear(img.width / 2, img.height / 2);
}

}  // namespace

image wait_for_idle_clock(const std::string &png_path, double timeout_seconds)
{
    const image first = wait_for_view(png_path, cube_compact, timeout_seconds);
    if (first.empty() || !cube_compact(first))
        return {};
    const rect clock = text_box(first, 0, -215, 30);
    const auto changed = [&](const image &img) {
        if (img.width != first.width || img.height != first.height || !cube_compact(img))
            return false;
        int n = 0;
        for (int y = clock.y0; y < clock.y1; ++y)
            for (int x = clock.x0; x < clock.x1; ++x) {
                const rgb a = img.at(x, y), b = first.at(x, y);
                n += !near(a, b.r, b.g, b.b, 8);
            }
        return n >= 10;
    };
    const image img = wait_for_view(png_path, changed, timeout_seconds);
    return changed(img) ? img : image{};
}

bool band_on(const image &img, double y)
{
    // The band fades out 20 units above and below its middle line, where only
    // the background is left to compare with.
    const int mid = view_y(img, y), off = view_y(img, y + 22.0) - mid;
    const double around = (blue_excess(img, mid - off) + blue_excess(img, mid + off)) / 2.0;
    return blue_excess(img, mid) - around > 25.0;
}

namespace {

// The band on the row at `y` and on no other of `rows`.
bool band_alone_on(const image &img, double y, std::initializer_list<double> rows)
{
    if (!band_on(img, y))
        return false;
    for (double other : rows)
        if (other != y && band_on(img, other))
            return false;
    return true;
}

}  // namespace

image wait_for_band(const std::string &png_path, double y, std::initializer_list<double> rows,
                    double timeout_seconds)
{
    return wait_for_view(
        png_path, [&](const image &img) { return band_alone_on(img, y, rows); }, timeout_seconds);
}

bool band_settles(const std::string &png_path, double y, std::initializer_list<double> rows,
                  double timeout_seconds)
{
    return band_alone_on(wait_for_band(png_path, y, rows, timeout_seconds), y, rows);
}

}  // namespace kx
