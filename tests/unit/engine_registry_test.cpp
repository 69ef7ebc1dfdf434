#include <gtest/gtest.h>

#include <string>

#include "engine/system.h"
#include "log_capture.h"

namespace {

void clear_registry()
{
    for (uint8_t n = 0; n <= MWK_SUBSYS_GAME; ++n)
        mwk_system_subsys_unreg(n);
}

// Each case starts from an empty registry and leaves one.
struct Registry : ::testing::Test {
    void SetUp() override { clear_registry(); }
    void TearDown() override { clear_registry(); }
};

int registered_count(uint8_t number)
{
    int n = 0;
    for (mwk_ll_node *node = mwk_system.subsystems; node; node = node->next)
        n += *static_cast<uint8_t *>(node->data) == number;
    return n;
}

struct install_case {
    const char *what;
    bool registered_before;
    uint8_t number;
    int8_t result;
    const char *log;
};

TEST_F(Registry, InstallOutcomesAreReturnedAndLogged)
{
    const install_case cases[] = {
        // Nothing is done a second time, but the outcome is logged.
        {"already installed", true, MWK_SUBSYS_ARGS, 2, "0: Subsystem 4 already initialized\n"},
        {"unknown number", false, 6, 0,
         "0: Tried to initialize an unknown subsystem 6\n0: Failed to initialize subsystem 6 (return code 0)\n"},
        // Without arguments the command line is not checked and not logged.
        {"installed now", false, MWK_SUBSYS_ARGS, 1, "0: Subsystem 4 initialized successfully\n"},
    };
    for (const install_case &c : cases) {
        SCOPED_TRACE(c.what);
        mwk_system.args = nullptr;
        if (c.registered_before)
            mwk_system_subsys_reg(c.number);
        log_capture log;
        EXPECT_EQ(mwk_system_install(c.number), c.result);
        EXPECT_EQ(log.text(), c.log);
        EXPECT_EQ(registered_count(c.number), c.result == 0 ? 0 : 1);
        mwk_system_subsys_unreg(c.number);
    }
}

}  // namespace
