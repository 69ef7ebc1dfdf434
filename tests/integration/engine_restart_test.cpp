// Games started back to back on one display, as a player starts the game
// again right after leaving it, and as the tests do all the time: each one
// starts, opens its window and ends cleanly when its close button is pressed.
// An X server that resets itself when its last client leaves used to drop
// some of them at the start ("Unable to initialize core").
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "support/session.h"

namespace {

constexpr int STARTS = 200;

using Restart = kx::game_test;

TEST_F(Restart, GamesStartAndEndBackToBackOnOneDisplay)
{
    kx::game_session game("restart-back-to-back");
    kx::sandbox &box = game.box;
    box.write_config(kx::WINDOWED_CONFIG);
    for (int start = 1; start <= STARTS; ++start) {
        // The game's windows of the game before are gone once the server has
        // seen it leave; a close request meant for the next game must not
        // reach them.
        game.wait_until("no window left before start " + std::to_string(start),
                        [] { return kx::game_windows().empty(); }, 4.0);
        box.start({});
        while (box.running() && !kx::request_close())
            kx::wait_seconds(0.02);
        const kx::run_result r = box.finish(30.0);
        ASSERT_EQ(r.status, 0) << "start " << start << " of " << STARTS << (r.timed_out ? " (hung)" : "")
                               << "\n--- standard output ---\n" << r.out << "\n--- standard error ---\n"
                               << r.err << "\n--- log ---\n" << box.log();
    }
}

}  // namespace
