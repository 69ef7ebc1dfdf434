// The game's screens in the table of states, and main's loop over it.
#include "flow/outputs.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "game/game.h"

void flow_screens_install()
{
    for (flow_state &s : flow_states) {
        switch (s.id) {
        case STATE_INTRO: s.enter = intro_enter; s.pass = intro_pass; break;
        case STATE_TITLE: s.enter = title_enter; s.pass = title_pass; break;
        case STATE_MENU: s.pass = menu_pass; break;      // entered by flow/entries.cpp
        case STATE_ENDING: s.pass = ending_pass; break;  // likewise
        default: break;
        }
    }
}

void flow_run()
{
    flow_loop loop;
    while (const flow_state *s = flow_loop_next(loop)) {
        if (!s->pass)
            return;  // a screen of the game that was not installed
        zk_screen.replay_mark = replay_session_watching();
        zk_screen.practice = replay_session.practice;
        s->pass();
    }
}
