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

void quit_on_tenth_step()
{
    if (++steps == 10)
        mwk_system.quit = 1;
}

TEST_F(FlowQuitTest, TheStateLoopEndsAtTheRequestBetweenTwoPasses)
{
    zk_game.play_state = STATE_MENU;
    flow_loop loop;
    const flow_state *s = flow_loop_next(loop);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->id, STATE_MENU);
    for (int i = 0; i < 10; ++i)
        s->pass();
    mwk_system.quit = 1;
    EXPECT_EQ(flow_loop_next(loop), nullptr);
    EXPECT_EQ(zk_game.play_state, STATE_MENU) << "the state is left as it was for the shutdown";
}

TEST_F(FlowQuitTest, NoStateIsEnteredOnceTheRequestCame)
{
    mwk_system.quit = 1;
    zk_game.play_state = STATE_MENU;
    time_fx = 77;  // the menu's entry would set it to 0
    flow_run();    // returns at once instead of running the menus for ever
    EXPECT_EQ(time_fx, 77);
    EXPECT_EQ(zk_game.play_state, STATE_MENU);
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
