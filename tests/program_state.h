// The game's global records as a freshly started program holds them, for
// tests that share one process: every fixture that touches a record starts
// from here, so no test sees what an earlier one left behind, whatever the
// order the tests run in.
#pragma once

#include <gtest/gtest.h>

#include "program_reset.h"

namespace kx {

// Base of every fixture whose tests read or write the global records.
struct fresh_state_test : ::testing::Test {
    void SetUp() override { reset_program_state(); }
    void TearDown() override { reset_program_state(); }
};

}  // namespace kx
