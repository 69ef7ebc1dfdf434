// The game being recorded or watched. A recording runs from the first
// level's start of a new game to the game over or the ending; watching plays
// a recorded game through the same states with the recorded presses in place
// of the gamepad, and scores and saves nothing.
//
// The controllers of the level start, play, pause and the level end take
// their logic steps through replay_session_tick and their buttons through
// replay_session_poll: one place where input enters, so that a recorded
// press is given back at the same logic step and in the same order however
// many passes came between two steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_file.h"

enum : int8_t {
    REPLAY_OFF,
    REPLAY_RECORDING,
    REPLAY_WATCHING,
};

struct replay_session_record {
    int8_t mode = REPLAY_OFF;
    int8_t counting = 0;      // the first level has started: steps count
    int8_t attempt_open = 0;  // a level was entered and how it ended is not yet noted
    int8_t ended = 0;         // the game over or the ending came: nothing more is recorded
    int8_t demo = 0;          // watching as the title's demo: any key ends it
    int8_t to_store = 1;      // recording: saved with the player's replays at the end
    int8_t back_state = 0;    // watching: the state to return to (STATE_MENU, STATE_TITLE)
    int8_t back_menu = 0;     // watching: the menu screen to return to, when back_state is the menu
    int8_t back_row = 0;      // watching: the row chosen there
    int8_t back_ofs = 0;      // watching: that screen's row offset
    // The game in play is a practice game (started past level 1, or taken
    // over): its pause box offers RESTART LEVEL and it never enters the hall
    // of fame. Watching, as the recorded game was at the step watched.
    int8_t practice = 0;
    uint32_t first_step = 0;  // flow.steps as the first level started
    // Recording a game continued from where it was kept: the step its
    // replay stands at, which the level it continues at starts from.
    uint32_t resume_step = 0;
    size_t next_input = 0;    // watching: the next recorded press to give
    uint32_t player_buttons = 0;  // watching: the buttons the player pressed in this pass
    replay_record game;       // being recorded, or being watched
    std::vector<replay_level_result> played;  // the tries of this game so far
    uint32_t played_steps = 0;                 // the game's steps, once it ended
    std::string saved_path;   // recording: where the game was saved ("" not yet)
};

extern replay_session_record replay_session;

// This game's version ("1.03"), and the checksum of the level file it plays
// (0 when it cannot be read): a replay of others is not this game's.
const char *replay_session_version();
uint32_t replay_session_levels_crc();

// The logic step of the game: steps since the first level started.
uint32_t replay_session_step();

// A new game starts recording (the menu's START, the difficulty chosen), at
// level `start_level`: past 1 a practice game.
void replay_session_record_new_game(int difficulty, int start_level = 1);
// A kept game (its replay up to the start of the level it was left in)
// goes on recording from that level's start: its replay says where it was
// continued, and stays one whole game.
void replay_session_record_continued(const replay_record &kept);
// A level starts (its banner): the first one starts the count of steps.
void replay_session_level_entered();
// A try of the current level ends, its quota met or not, at `score`.
void replay_session_level_left(int cleared, uint32_t score);
// The game over or the ending came: the try in play ends, and a recording
// ends and is saved.
void replay_session_game_ended(uint32_t score, int32_t level);
// The name entered in the hall of fame for the recorded game: saved again
// with it, so that its entry finds it.
void replay_session_named(const char *name);
// The program ends (the player quit, the close button, a signal): a game
// being recorded is saved as far as it was played, marked as cut short.
void replay_session_program_ends(uint32_t score, int32_t level);

// Watching: the player takes the game over at this step, as a practice game
// of their own, recorded from here on (the watched game's inputs up to here
// are its first ones). 1 when taken over; 0 when the watched game is not in
// a level that can be played on (its game over, the ending).
int replay_session_take_over();

// Watching: starts the replay at `path` from its first level. 0, with the
// reason in `why` (logged), when the file is refused or is of another
// version or level set.
int replay_session_watch(const std::string &path, int demo, std::string &why);
int replay_session_watching();
// Watching ends (Cancel, any key in the demo, or the recorded game's end).
void replay_session_stop_watching();
// Watching ends and the game goes back to where it was started from: the
// hall of fame, the title or the main menu.
void replay_session_return();
// Where watching returns to: a screen of the menu (MENU_*), or the title.
void replay_session_set_return(int8_t state, int8_t menu_screen);

// The hall of fame's entries: which of them have their game kept
// (menu_hall_replay), and the file of one; the player's games beside them
// read again too (flow/your_games_list.h).
void replay_session_find_hall_replays();
std::string replay_session_hall_path(int row);
// The kept replays of the hall of fame's entries, entry by entry ("" where
// none is kept), read anew from the folder; nothing of the menu changes.
std::vector<std::string> replay_session_hall_replays();
// Starts the game being watched: its difficulty, its first level (the one
// it started at), the level's start.
void replay_session_start_game();

// The controllers' logic step: 1 when a step is taken now. While watching,
// a step waits as long as presses recorded at the current step are left.
int replay_session_tick();
// The controllers' buttons for this pass: the gamepad, noted while
// recording; while watching, the next press recorded at this step.
void replay_session_poll();
