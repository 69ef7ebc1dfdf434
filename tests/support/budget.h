// The time a test may take, and the failure of a step that did not come.
//
// CTest kills a test that passes its TIMEOUT, and then nothing says which
// step was waited for. Each test therefore runs within a budget a little
// below that limit (tests/CMakeLists.txt passes the limit as the variable
// KESTRIX_TEST_TIMEOUT, in seconds): every wait of the harness is clamped to
// what is left of it, and a wait that comes to its end fails with the step's
// name. A program run by hand, without the variable, has no budget.
#pragma once

#include <stdexcept>
#include <string>

namespace kx {

// A step of a test that did not happen: the game did not show what was
// waited for, did not end, or the budget ran out. Thrown, so that the test
// stops at that step (GoogleTest reports the message as its failure) and
// the objects of the test end what they started.
struct step_failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Seconds left of the running test's budget (a very large number without one).
double budget_left();
// `seconds`, or what is left of the budget when that is less. With nothing
// left it fails `step`.
double within_budget(double seconds, const std::string &step);
// Fails `step`, after a wait of `seconds` for it that did not see `what`:
// "step 'STEP': WHAT within N s; last picture PICTURE". A wait that the
// budget cut short says so instead.
[[noreturn]] void fail_wait(const std::string &step, const std::string &what, double seconds,
                            const std::string &picture = "");
// Throws step_failure with this message.
[[noreturn]] void fail_step(const std::string &message);

}  // namespace kx
