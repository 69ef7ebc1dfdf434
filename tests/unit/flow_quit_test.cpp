// A request to end the game from outside (close button, SIGTERM, SIGINT)
// raises the engine's flag; every loop of the flow must leave at once.
#include "flow_support.h"

namespace {

struct FlowQuitTest : FlowTest {
    void TearDown() override
    {
        mwk_system.quit = 0;
        FlowTest::TearDown();
    }
};

int steps = 0;
int entries = 0;

// A state whose tenth pass is interrupted by the request; without it the
// state would end by itself after 100 passes.
void quit_on_tenth_pass()
{
    if (++steps == 10)
        mwk_system.quit = 1;
    if (steps == 100)
        zk_game.play_state = STATE_EXIT;
}

void quit_on_tenth_step()
{
    if (++steps == 10)
        mwk_system.quit = 1;
}

TEST_F(FlowQuitTest, AStateLoopEndsInThePassOfTheRequest)
{
    steps = 0;
    zk_game.play_state = STATE_MENU;
    const flow_state probe = {STATE_MENU, [] {}, quit_on_tenth_pass};
    flow_run_state(probe);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
}

// A state that would end by itself after 100 passes.
void count_up_to_100()
{
    if (++steps == 100)
        zk_game.play_state = STATE_EXIT;
}

TEST_F(FlowQuitTest, NoStateIsEnteredOnceTheRequestCame)
{
    mwk_system.quit = 1;
    zk_game.play_state = STATE_MENU;
    steps = 0;
    entries = 0;
    const flow_state probe = {STATE_MENU, [] { ++entries; }, count_up_to_100};
    flow_run_state(probe);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(steps, 0);
}

TEST_F(FlowQuitTest, AFadeToWhiteStopsAtTheRequest)
{
    steps = 0;
    flow_curtain_white(0.0f);
    flow_fade_to_white(quit_on_tenth_step, nullptr);
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(fadea, 0.10f, 1e-4f);
}

}  // namespace
