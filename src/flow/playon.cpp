#include "flow/playon.h"

#include <algorithm>
#include <mutex>

#include "engine/log.h"
#include "flow/flow.h"
#include "flow/replay_session.h"
#include "frontend/globals.h"
#include "game/game.h"
#include "game/level_data.h"
#include "game/score.h"
#include "progress/progress.h"

playon_record playon;

namespace {

// What a shutdown keeps: the text of the game in play as its level started
// ("" when no game is in play), and whether it may replace a game kept
// before. Set on the main thread, read by a shutdown on any thread.
std::mutex kept_lock;
std::string kept_due;
int kept_replaces = 1;

void keep_on_shutdown(std::string text, int replaces)
{
    std::lock_guard<std::mutex> hold(kept_lock);
    kept_due = std::move(text);
    kept_replaces = replaces;
}

const char *difficulty_name(int d) { return d == 1 ? "EASY" : d == 2 ? "NORMAL" : "HARD"; }

bool playing_own_game()
{
    return playon.files && replay_session.mode == REPLAY_RECORDING && replay_session.to_store &&
           !replay_session.ended;
}

// The game in play as its current level started: its replay up to then.
progress_kept_game as_it_started()
{
    progress_kept_game k;
    k.level = playon.level_no;
    k.score = playon.score;
    k.continues = playon.continues;
    replay_record &r = k.replay;
    const replay_record &g = replay_session.game;
    r.game = g.game;
    r.levels_crc = g.levels_crc;
    r.difficulty = g.difficulty;
    r.start_level = g.start_level;
    r.inputs.assign(g.inputs.begin(), g.inputs.begin() + static_cast<long>(std::min(playon.inputs, g.inputs.size())));
    r.results = replay_session.played;
    r.steps = playon.step;
    r.score = playon.score;
    r.level = playon.level_no;
    r.continued = g.continued;
    // Taken over in this try: from its start on the game is the player's.
    r.taken_over = g.taken_over;
    r.taken_over_step = g.taken_over_step;
    r.taken_over_inputs = g.taken_over_inputs;
    if (r.taken_over && (r.taken_over_step > r.steps || r.taken_over_inputs > r.inputs.size())) {
        r.taken_over_step = r.steps;
        r.taken_over_inputs = static_cast<uint32_t>(r.inputs.size());
    }
    return k;
}

// The kept game of the file, if this game can play it on; `tell` logs the
// offer.
void offer_kept_game(bool tell)
{
    progress_kept_game k;
    std::string text;
    playon.kept = 0;
    if (!progress_kept_read(k, text))
        return;
    if (k.replay.game != replay_session_version()) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Kept game of version %s not offered", k.replay.game.c_str());
    } else if (k.replay.levels_crc != replay_session_levels_crc()) {
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "Kept game of other levels not offered");
    } else if (k.level > playon.level_count) {
        progress_kept_refuse("its level lies past the " + std::to_string(playon.level_count) + " levels of the set");
    } else {
        playon.kept = 1;
        playon.kept_game = std::move(k);
        playon.kept_text = std::move(text);
        if (tell)
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Kept game found: level %d, %u points",
                    static_cast<int>(playon.kept_game.level), static_cast<unsigned>(playon.kept_game.score));
    }
}

// A level reached that this level set does not have: it stays in the file,
// and the games here start no further than the set's last level.
void log_levels_past_the_set()
{
    for (int d = 1; d <= PROGRESS_DIFFICULTIES; ++d)
        if (progress_reached(d) > playon.level_count)
            mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Progress: level %d reached on %s lies past the %d levels of this set",
                    static_cast<int>(progress_reached(d)), difficulty_name(d), static_cast<int>(playon.level_count));
}

}  // namespace

void playon_startup()
{
    if (!playon.files)
        return;
    progress_read();
    playon.level_count = zk_level_count();
    log_levels_past_the_set();
    offer_kept_game(true);
}

void playon_shutdown()
{
    std::string text;
    int replaces = 1;
    {
        std::lock_guard<std::mutex> hold(kept_lock);
        text.swap(kept_due);
        replaces = kept_replaces;
    }
    if (!text.empty())
        progress_kept_save(text, replaces);
}

void playon_level_entered()
{
    playon.level_no = zk_game.level_no;
    playon.score = flow.start_score;
    playon.continues = zk_game.continues > 0 ? zk_game.continues : 0;
    playon.inputs = replay_session_watching() ? replay_session.next_input : replay_session.game.inputs.size();
    playon.step = replay_session_step();
    playon.own_try = playing_own_game() ? 1 : 0;
    zk_screen.banner_best = progress_best(zk_game.difficulty, zk_game.level_no);
    if (!playon.own_try)
        return;
    if (progress_reach(zk_game.difficulty, zk_game.level_no))
        progress_save();
    keep_on_shutdown(progress_kept_format(as_it_started()), !replay_session.game.taken_over);
}

void playon_level_decided()
{
    if (!playon.own_try || !playing_own_game())
        return;
    const uint32_t total = zk_score_total();
    const uint32_t points = total > flow.start_score ? total - flow.start_score : 0;
    if (progress_note_best(zk_game.difficulty, zk_game.level_no, points))
        progress_save();
}

void playon_game_over() { keep_on_shutdown("", 1); }

void playon_taken_over()
{
    playon.own_try = 0;
    if (playing_own_game())
        keep_on_shutdown(progress_kept_format(as_it_started()), 0);
}

int32_t playon_highest_start(int difficulty)
{
    const int32_t reached = progress_reached(difficulty);
    return reached < playon.level_count ? reached : playon.level_count > 0 ? playon.level_count : 1;
}

int playon_start_new(int difficulty, int start_level)
{
    zk_game.difficulty = static_cast<int8_t>(difficulty);
    zk_game_reset();
    zk_game.level_no = start_level;
    const int loaded = flow.load_level ? flow.load_level(start_level) : 0;
    if (loaded != 1)
        return loaded;
    if (playon.kept && playon.files && progress_kept_remove(playon.kept_text))
        mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "%s", "The kept game was given up for a new game");
    playon.kept = 0;
    replay_session_record_new_game(difficulty, start_level);
    return 1;
}

int playon_continue()
{
    const std::string offered = playon.kept_text;
    offer_kept_game(false);  // another copy of the game may have taken it or kept another
    if (!playon.kept || playon.kept_text != offered)
        return 0;
    const progress_kept_game &k = playon.kept_game;
    zk_game.difficulty = k.replay.difficulty;
    zk_game_reset();
    zk_game.level_no = k.level;
    zk_game.continues = k.continues;
    if (!flow.load_level || flow.load_level(k.level) != 1) {
        progress_kept_refuse("its level cannot be loaded");
        playon.kept = 0;
        return 0;
    }
    zk_score_set(k.score);
    progress_kept_remove(playon.kept_text);
    // Until its level starts, a shutdown keeps it again as it was.
    keep_on_shutdown(playon.kept_text, 1);
    playon.kept = 0;
    replay_session_record_continued(k.replay);
    mwk_log(MWK_LOG_INFO, MWK_NODEBUG, "Kept game continued on level %d with %u points", static_cast<int>(k.level),
            static_cast<unsigned>(k.score));
    return 1;
}

namespace {
void hud_picture() { flow_draw_picture(FLOW_PICTURE_HUD); }
}  // namespace

void playon_restart_level()
{
    replay_session_level_left(0, zk_score_total());
    flow_curtain_white(0.0f);
    flow_fade_to_white(nullptr, hud_picture);
    if (!flow.load_level || flow.load_level(zk_game.level_no) != 1) {
        zk_game.play_state = STATE_GAME_OVER;  // the loader has logged why
        return;
    }
    zk_score_set(flow.start_score);
    zk_game.clock_ticks = 0;  // as every level starts
    zk_game.play_state = STATE_LEVEL_START;
}
