#include "support/budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kx {

namespace {

using clock_type = std::chrono::steady_clock;

// What a test needs after its budget to end what it started (the game
// killed, the X server stopped) and for GoogleTest to write its report.
constexpr double RESERVE_SECONDS = 10.0;

struct budget_state {
    clock_type::time_point start = clock_type::now();
    double limit = 0.0;    // the CTest limit, 0 without one
    double seconds = 0.0;  // the budget within it
};

budget_state &budget()
{
    static budget_state state = [] {
        budget_state s;
        if (const char *t = std::getenv("KESTRIX_TEST_TIMEOUT")) {
            s.limit = std::atof(t);
            if (s.limit > 0.0)
                s.seconds = s.limit > 2 * RESERVE_SECONDS ? s.limit - RESERVE_SECONDS : s.limit / 2;
        }
        return s;
    }();
    return state;
}

// The budget starts again with each test, so that a test binary run by hand
// with the variable set still gives each test its own.
class budget_restarter : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override { budget().start = clock_type::now(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new budget_restarter);
    return true;
}();

std::string seconds_text(double s)
{
    char text[32];
    std::snprintf(text, sizeof text, s < 10.0 ? "%.1f" : "%.0f", s);
    return text;
}

}  // namespace

double budget_left()
{
    const budget_state &b = budget();
    if (b.seconds <= 0.0)
        return 1e9;
    return b.seconds - std::chrono::duration<double>(clock_type::now() - b.start).count();
}

double within_budget(double seconds, const std::string &step)
{
    const double left = budget_left();
    if (left <= 0.0)
        fail_wait(step, "not reached", 0.0);
    return seconds < left ? seconds : left;
}

void fail_wait(const std::string &step, const std::string &what, double seconds, const std::string &picture)
{
    (void)registered;
    const budget_state &b = budget();
    std::string message = "step '" + step + "': ";
    if (budget_left() <= 0.0)
        message += "the test's time budget of " + seconds_text(b.seconds) + " s ran out (its CTest limit is " +
                   seconds_text(b.limit) + " s)";
    else
        message += what + " within " + seconds_text(seconds) + " s";
    if (!picture.empty())
        message += "; last picture " + picture;
    fail_step(message);
}

void fail_step(const std::string &message) { throw step_failure(message); }

}  // namespace kx
