// Runs the real programs as processes for the integration tests: a scratch
// working directory with its own data/ and user/, a time limit, the exit
// status and both output streams, the files the game writes, and key presses
// sent to the game's window through real X events.
#pragma once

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

// The repository, the build folder and the built programs.
std::string source_dir();
std::string binary_dir();
std::string game_binary();

// A scratch working directory for one test, made anew each time.
class sandbox {
public:
    explicit sandbox(const std::string &name);

    const std::string &dir() const { return dir_; }
    std::string path(const std::string &relative) const { return dir_ + "/" + relative; }

    // data/ holding the repository's built data files (linked, not copied).
    void use_built_data();
    void write_config(const std::string &text);
    std::string log() const { return read_file(path("user/kestrix.log")); }
    std::string config() const { return read_file(path("user/kestrix.cfg")); }

    // Variables for the child; a value of "\x01" removes the variable.
    std::map<std::string, std::string> env;

    // Runs a program with the sandbox as working directory. Message boxes
    // cannot hang a test: PATH holds no xmessage unless the test sets one, and
    // Allegro then prints the message on standard output.
    run_result run(const std::string &program, const std::vector<std::string> &args,
                   double timeout_seconds = 30.0, const std::string &stdin_text = "") const;

    // Starts the game and returns at once; finish() waits for it.
    void start(const std::vector<std::string> &args);
    run_result finish(double timeout_seconds = 30.0);
    bool running() const;

    ~sandbox();

private:
    std::string dir_;
    int pid_ = -1;
    std::string out_path_, err_path_;
};

// The X window of the running game, waiting for it up to the given time.
std::string find_game_window(double timeout_seconds = 20.0);
// Holds a key down long enough for Allegro's keyboard polling to see it.
void press_key(const std::string &window, const std::string &keysym, double hold_seconds = 0.12);
// Saves the root window of the display as a PNG file.
bool screenshot(const std::string &png_path);

}  // namespace kx
