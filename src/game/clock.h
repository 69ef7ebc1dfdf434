// The clock and the combo in level play, one logic step at a time.
#pragma once

// The clock counts seconds of idle time: steps in which nothing turned, died
// or fell. When it runs out, the level ends.
void zk_clock_idle_tick();
// A whole idle second without a new combo event: the bonus decays and a
// combo above 3 is cashed.
void zk_combo_cash_out();
