// Runs the real programs as processes for the integration tests: a scratch
// working directory with its own data/ and user/, a time limit, the exit
// status and both output streams, the files the game writes, and key presses
// sent to the game's window through real X events.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace kx {

struct run_result {
    int status = -1;         // exit status, or 128 + signal
    bool timed_out = false;
    std::string out;
    std::string err;
};

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &text);
bool file_exists(const std::string &path);
std::vector<std::string> lines_of(const std::string &text);

// The repository, the build folder, the data files it built and the built
// programs.
std::string source_dir();
std::string binary_dir();
std::string built_data_dir();
std::string game_binary();

// A scratch working directory for one test, made anew each time. It holds
// user/ and a data/ with an empty system.dat: the game runs there as from a
// source tree, and finds no usable data until a test puts it in place.
class sandbox {
public:
    explicit sandbox(const std::string &name);

    const std::string &dir() const { return dir_; }
    std::string path(const std::string &relative) const { return dir_ + "/" + relative; }

    // data/ holding the build's data files (linked, not copied).
    void use_built_data();
    // The built data files except level.dat, which is compiled from the given
    // level sources with kestrix-levels; false (with the tool's output in
    // `error`) when that fails.
    bool use_fixture_levels(const std::vector<std::string> &level_sources, std::string *error);
    void write_config(const std::string &text);
    std::string log() const { return read_file(path("user/kestrix.log")); }
    std::string config() const { return read_file(path("user/kestrix.cfg")); }

    // Variables for the child; a value of "\x01" removes the variable.
    std::map<std::string, std::string> env;
    // The working directory of the programs run (the sandbox itself unless
    // a test points it elsewhere), and the game that start() runs.
    std::string work;
    std::string game;

    // Runs a program with the sandbox as working directory. Message boxes
    // cannot hang a test: PATH holds no xmessage unless the test sets one, and
    // Allegro then prints the message on standard output.
    run_result run(const std::string &program, const std::vector<std::string> &args,
                   double timeout_seconds = 30.0, const std::string &stdin_text = "") const;

    // Starts the game and returns at once; finish() waits for it.
    void start(const std::vector<std::string> &args);
    run_result finish(double timeout_seconds = 30.0);
    bool running() const;
    // Sends a signal to the started program; false when none is running.
    bool send_signal(int signal) const;
    // The process id of the started program (-1 when none was started).
    int pid() const { return pid_; }

    ~sandbox();

private:
    std::string dir_;
    int pid_ = -1;
    std::string out_path_, err_path_;
};

// What a shell command writes on its standard output, without the line
// breaks and spaces at its end.
std::string shell_output(const std::string &command);

// Whether the build's data files have been made (system.dat is there).
bool built_data_present();

void wait_seconds(double seconds);

// A display of the test's own: key events go to the focused window, and other
// tests running beside this one open windows of their own. DISPLAY points to
// it for the lifetime of the object. `screen` is Xvfb's WIDTHxHEIGHTxDEPTH.
class private_display {
public:
    explicit private_display(const std::string &screen = "1024x768x24");
    ~private_display();
    private_display(const private_display &) = delete;
    private_display &operator=(const private_display &) = delete;
    bool ready() const { return ready_; }
    const std::string &name() const { return name_; }
    // Points DISPLAY to this display again: the harness's X commands go to
    // the display DISPLAY names (a test with two displays, one a game).
    void use() const;
    // The file that holds the server's output.
    const std::string &log() const { return log_; }
    // Ends the X server now, under whatever still runs on it.
    void end();

private:
    std::string old_, name_, log_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// The X windows that bear the game's name on the display now.
std::vector<std::string> game_windows();
std::string window_title(const std::string &window);
// The title the game keeps once a second: its name and a frame rate above 0.
bool title_shows_frames(const std::string &title);
// Holds a key down long enough for the game's pass, which looks at the keys
// held, to see it even when slow frames stretch the passes on a busy
// machine. The tests' X servers repeat no keys (-r): a hold stretched by a
// slow machine past the autorepeat delay (660 ms) is still one press.
void press_key(const std::string &window, const std::string &keysym, double hold_seconds = 0.2);
// Asks the game to close as a window manager does when its close button is
// clicked: a WM_DELETE_WINDOW message to the game's shown top-level window,
// which must list that protocol in WM_PROTOCOLS. False when there is none.
bool request_close();
// Saves the root window of the display as a PNG file.
bool screenshot(const std::string &png_path);

// --- Driving the game through its menus ---

// A change of menu screen takes 72 logic steps, 1.2 s at 60 steps a second.
// The game runs one step per pass, so slow frames on a busy machine stretch
// it: fixed waits after a slide go well beyond.
constexpr double SLIDE = 3.0;

// The configuration of a 640 x 480 window the tests start the game with.
extern const char *const WINDOWED_CONFIG;

// Writes `config` (unless empty), starts the game and waits until it draws
// frames (the intro has begun); the window, or "" on failure.
std::string start_game(sandbox &box, const std::string &config = WINDOWED_CONFIG,
                       const std::vector<std::string> &args = {});
// The value of `key` in a configuration file's text ("" when absent).
std::string config_value(const std::string &config, const std::string &key);

// --- Looking at the game's picture ---

struct rgb {
    int r = 0, g = 0, b = 0;
};

// An RGB picture, rows from the top.
struct image {
    int width = 0, height = 0;
    std::vector<uint8_t> data;  // r, g, b per pixel
    bool empty() const { return width <= 0 || height <= 0; }
    rgb at(int x, int y) const;
};

struct rect {
    int x0, y0, x1, y1;  // x0 <= x < x1, y0 <= y < y1
};

// The game's OpenGL view (the largest window of the game), saved as a PNG
// file and returned as pixels; empty when it cannot be taken.
image capture_game_view(const std::string &png_path);
// Captures the view again and again until `shows` holds for it or the time is
// up (or the test's budget, support/budget.h); the last picture taken (empty
// if none could be taken). It asserts nothing: game_session::wait_for does.
image wait_for_view(const std::string &png_path, const std::function<bool(const image &)> &shows,
                    double timeout_seconds);
// Where a point of the 640 x 480 screen space of the menus and the HUD
// (origin in the middle, y upward) lies in a picture of the view: the space
// keeps its proportions, centred, whatever the shape of the view.
int view_x(const image &img, double x);
int view_y(const image &img, double y);
// The part of the picture around a line of text centred on (x, y) of that
// space, `half_width` units to either side and 12 units up and down.
rect text_box(const image &img, double x, double y, double half_width);
// Pixels of a region for which `test` holds.
template <typename Test>
int count_pixels(const image &img, const rect &r, Test test)
{
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height && test(img.at(x, y)))
                ++n;
    return n;
}
// Channel differences of at most `tolerance`.
bool near(const rgb &c, int r, int g, int b, int tolerance = 2);
// The mean of blue minus red along a picture row: the highlight band of the
// menus adds blue on its middle line.
double blue_excess(const image &img, int y);
// The clear colour of the level states around the cube.
extern const rgb PLAY_CLEAR;
// Waits in level play until the zoom-in has ended: the cube stands at its
// resting size and the idle clock has started (its glow, lit while the clock
// stands still, has gone out or its number has changed). The last picture,
// empty on failure.
image wait_for_idle_clock(const std::string &png_path, double timeout_seconds = 40.0);

// Whether the highlight band of the menus (and of the pause box) lies on the
// row whose middle line is at y of the menu space.
bool band_on(const image &img, double y);
// Waits until the band lies on that row and on none of the other rows of
// `rows`: the screen stands still with that item highlighted.
image wait_for_band(const std::string &png_path, double y, std::initializer_list<double> rows,
                    double timeout_seconds = 20.0);
// wait_for_band, answering whether the screen came to stand so in time.
bool band_settles(const std::string &png_path, double y, std::initializer_list<double> rows,
                  double timeout_seconds = 20.0);
// The middle lines of the rows of the main menu (START .. EXIT) and of the
// menus under it, in the menu space.
inline const std::initializer_list<double> MAIN_ROWS = {20.0, -30.0, -80.0, -130.0, -180.0};
inline const std::initializer_list<double> MENU_ROWS = {-30.0, -80.0, -130.0, -180.0};

}  // namespace kx
