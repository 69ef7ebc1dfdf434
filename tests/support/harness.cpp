#include "support/harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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
std::string game_binary() { return binary_dir() + "/kestrix"; }

sandbox::sandbox(const std::string &name)
{
    dir_ = binary_dir() + "/test-scratch/" + name;
    fs::remove_all(dir_);
    fs::create_directories(dir_ + "/data");
    fs::create_directories(dir_ + "/user");
    // No xmessage on this PATH: Allegro then writes message boxes to stderr.
    env["PATH"] = "/nonexistent";
    env["HOME"] = dir_;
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
    fs::create_directory_symlink(source_dir() + "/data", dir_ + "/data");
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

// Waits for the child up to the time limit; kills its process group after it.
void wait_child(int pid, double timeout_seconds, run_result &r)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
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
}

}  // namespace

run_result sandbox::run(const std::string &program, const std::vector<std::string> &args,
                        double timeout_seconds, const std::string &stdin_text) const
{
    const std::string in_path = dir_ + "/.stdin", out_path = dir_ + "/.stdout",
                      err_path = dir_ + "/.stderr";
    write_file(in_path, stdin_text);
    run_result r;
    int pid = spawn(dir_, env, program, args, in_path, out_path, err_path);
    wait_child(pid, timeout_seconds, r);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    return r;
}

void sandbox::start(const std::vector<std::string> &args)
{
    out_path_ = dir_ + "/.stdout";
    err_path_ = dir_ + "/.stderr";
    pid_ = spawn(dir_, env, game_binary(), args, "", out_path_, err_path_);
}

bool sandbox::running() const
{
    if (pid_ <= 0)
        return false;
    siginfo_t info{};
    // WNOWAIT leaves an ended child for finish() to collect.
    return waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

run_result sandbox::finish(double timeout_seconds)
{
    run_result r;
    if (pid_ <= 0)
        return r;
    wait_child(pid_, timeout_seconds, r);
    pid_ = -1;
    r.out = read_file(out_path_);
    r.err = read_file(err_path_);
    return r;
}

static std::string shell_output(const std::string &command)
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

std::string find_game_window(double timeout_seconds)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string id = shell_output("xdotool search --name '^Zorvane Kestrix II' 2>/dev/null | head -n 1");
        if (!id.empty())
            return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "";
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

bool screenshot(const std::string &png_path)
{
    fs::create_directories(fs::path(png_path).parent_path());
    std::string cmd = "import -window root '" + png_path + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0 && fs::exists(png_path);
}

}  // namespace kx
