/*
 * Reads a line-based text score into an snd_score and unrolls it into a time-ordered list of
 * notes. The parser's mode sends each line to the top-level, instrument or pattern handler, and
 * those write straight into the caller's score. Names become indexes as soon as they are read, so
 * instruments must precede the tracks that use them, and patterns the 'play' lines. The first
 * error stores a message with file and line and stops the run. The functions at the end expect a
 * score that parsed successfully, because they use its indexes unchecked.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "notes.h"

namespace {

// Splits a line into words; a '#' that starts a word starts a comment
// (inside a word it is a sharp, as in C#4).
std::vector<std::string> split_words(const std::string &line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // Extraction succeeds only with at least one character, so w[0] exists.
        if (w[0] == '#')
            break;
        words.push_back(w);
    }
    return words;
}

bool parse_number(const std::string &text, double &out) {
    // Without this test an empty text would pass as 0, since strtod would leave `end` on the
    // terminator.
    if (text.empty())
        return false;
    char *end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "3x" fails. The finite test refuses "inf", "nan" and
    // overflows such as "1e999". `out` has been overwritten even when the result is false.
    return *end == '\0' && std::isfinite(out);
}

// State of one parse. The file name, score and error text are references, so they must outlive the
// parser.
struct parser {
    parser(const std::string &f, snd_score &score, std::string &e) : file(f), s(score), error(e) {}

    const std::string &file;
    snd_score &s;
    std::string &error;
    int line = 0;

    enum { TOP, INSTRUMENT, PATTERN } mode = TOP;
    // One line of music within a pattern. The cursor counts beats from the pattern's start and
    // survives from one text line to the next, so a track can be written over several lines.
    struct track {
        std::string name;
        double step = 1.0;
        double cursor = 0.0;
        size_t group_begin = 0, group_end = 0;  // notes the next '-' extends
    };
    // Tracks of the pattern being read; cleared when the next pattern opens.
    std::vector<track> tracks;

    // Returns false in every case so that a handler can report and leave with one `return
    // fail(...)`.
    bool fail(const std::string &what) {
        error = file + ":" + std::to_string(line) + ": " + what;
        return false;
    }

    // A number in [lo, hi] from `text`, or a message naming `what`.
    bool number(const std::string &text, double lo, double hi, const std::string &what, double &out) {
        if (!parse_number(text, out))
            return fail(what + " needs a number, not '" + text + "'");
        // NaN would slip through both comparisons, but parse_number has already refused it.
        if (out < lo || out > hi) {
            std::ostringstream m;
            m << what << " " << text << " is outside " << lo << " to " << hi;
            return fail(m.str());
        }
        return true;
    }

    bool count_args(const std::vector<std::string> &w, size_t lo, size_t hi) {
        // w[0] is the directive itself and is not counted. The subtraction needs a non-empty `w`,
        // which run() ensures by skipping blank lines.
        if (w.size() - 1 < lo || w.size() - 1 > hi)
            return fail("'" + w[0] + "' takes " + std::to_string(lo) +
                        (hi > lo ? " to " + std::to_string(hi) : std::string()) + " values");
        return true;
    }

    // name=value settings: each known name maps to a target and a range.
    struct setting {
        const char *name;
        double *target;
        double lo, hi;
    };
    // Reads pairs from word `first` onward. Values are stored as they are met: a setting left out
    // keeps its current value, and a repeated one takes the last value given.
    bool settings(const std::vector<std::string> &w, size_t first, std::initializer_list<setting> known) {
        for (size_t i = first; i < w.size(); ++i) {
            const size_t eq = w[i].find('=');
            if (eq == std::string::npos)
                return fail("expected name=value, not '" + w[i] + "'");
            const std::string name = w[i].substr(0, eq);
            auto it = std::find_if(known.begin(), known.end(),
                                   [&](const setting &k) { return name == k.name; });
            if (it == known.end())
                return fail("'" + w[0] + "' has no setting '" + name + "'");
            if (!number(w[i].substr(eq + 1), it->lo, it->hi, name, *it->target))
                return false;
        }
        return true;
    }

    bool single(const std::vector<std::string> &w, double lo, double hi, double &out) {
        return count_args(w, 1, 1) && number(w[1], lo, hi, w[0], out);
    }

    bool integer(const std::vector<std::string> &w, double lo, double hi, int &out) {
        double v = 0;
        if (!single(w, lo, hi, v))
            return false;
        // The range was checked first, so the conversion to int below cannot overflow with the
        // limits used here.
        if (v != std::floor(v))
            return fail(w[0] + " must be a whole number");
        out = int(v);
        return true;
    }

    int find_instrument(const std::string &name) const {
        for (size_t i = 0; i < s.instruments.size(); ++i)
            if (s.instruments[i].name == name)
                return int(i);
        return -1;
    }

    int find_pattern(const std::string &name) const {
        for (size_t i = 0; i < s.patterns.size(); ++i)
            if (s.patterns[i].name == name)
                return int(i);
        return -1;
    }

    // LAYER+LAYER...*N: patterns sounding together, the section N times.
    bool play_section(std::string token) {
        double times = 1;
        // "bass+drums*2" gives times = 2 and leaves "bass+drums", which becomes one section of two
        // pattern indexes.
        const size_t star = token.find('*');
        if (star != std::string::npos) {
            if (!number(token.substr(star + 1), 1, 64, "repeat", times))
                return false;
            token.resize(star);
        }
        std::vector<int> section;
        std::istringstream layers(token);
        std::string name;
        while (std::getline(layers, name, '+')) {
            const int p = find_pattern(name);
            if (p < 0)
                return fail("no pattern '" + name + "' (define it before playing it)");
            section.push_back(p);
        }
        // Reached by a token such as "*4", which has no layers once the repeat is cut off.
        if (section.empty())
            return fail("empty section in 'play'");
        // Shorter layers are repeated to fill the longest, so each length must divide it: beside 8
        // bars, a pattern of 4, 2 or 1 fits, while 3 leaves a remainder of 2 and is refused.
        // snd_score_notes relies on this; otherwise the last repeat would run past the section.
        const int longest = int(snd_score_section_bars(s, section));
        for (int p : section)
            if (longest % s.patterns[size_t(p)].bars)
                return fail("pattern '" + s.patterns[size_t(p)].name + "' (" +
                            std::to_string(s.patterns[size_t(p)].bars) + " bars) does not fill " +
                            std::to_string(longest) + " bars evenly");
        // Repeats are stored as separate copies of the section, so later code needs no repeat
        // count.
        s.order.insert(s.order.end(), size_t(times), section);
        return true;
    }

    bool top(const std::vector<std::string> &w) {
        const std::string &d = w[0];
        if (d == "music" || d == "effect") {
            s.music = d == "music";
            // Sets stereo at this point in the text, so a 'channels' line placed after 'music'
            // still takes effect while an earlier one is overwritten.
            if (s.music)
                s.channels = 2;
            return count_args(w, 0, 0);
        }
        if (d == "rate")
            return integer(w, 8000, 96000, s.rate);
        if (d == "channels")
            return integer(w, 1, 2, s.channels);
        if (d == "tempo")
            return single(w, 20, 400, s.tempo);
        if (d == "meter")
            return integer(w, 1, 16, s.meter);
        if (d == "transpose")
            return integer(w, -24, 24, s.transpose);
        if (d == "loudness")
            return single(w, -60, 0, s.loudness);
        if (d == "peak")
            return single(w, -20, 0, s.peak);
        if (d == "tail")
            return single(w, 0, 10, s.tail);
        if (d == "fadeout")
            return single(w, 0, 64, s.fadeout);
        if (d == "reverb")
            return settings(w, 1, {{"size", &s.reverb_size, 0, 1},
                                   {"damp", &s.reverb_damp, 0, 1},
                                   {"wet", &s.reverb_wet, 0, 2}});
        if (d == "echo")
            return settings(w, 1, {{"beats", &s.echo_beats, 0.0625, 4},
                                   {"feedback", &s.echo_feedback, 0, 0.9},
                                   {"wet", &s.echo_wet, 0, 2}});
        if (d == "instrument") {
            if (!count_args(w, 1, 1))
                return false;
            if (find_instrument(w[1]) >= 0)
                return fail("instrument '" + w[1] + "' is defined twice");
            // The slash is reserved for track names: pattern() takes the part before it as the
            // instrument.
            if (w[1].find('/') != std::string::npos)
                return fail("instrument names cannot hold '/'");
            s.instruments.emplace_back();
            s.instruments.back().name = w[1];
            // The new entry is already counted, so the first instrument gets 7919 and the second
            // 15838. A 'seed' line replaces this default.
            s.instruments.back().seed = int(s.instruments.size()) * 7919;
            mode = INSTRUMENT;
            return true;
        }
        if (d == "pattern") {
            if (!count_args(w, 1, 2))
                return false;
            if (find_pattern(w[1]) >= 0)
                return fail("pattern '" + w[1] + "' is defined twice");
            double bars = 1;
            if (w.size() == 3 && !number(w[2], 1, 256, "bars", bars))
                return false;
            s.patterns.emplace_back();
            s.patterns.back().name = w[1];
            s.patterns.back().bars = int(bars);
            // Track names are local to a pattern; starting afresh puts every cursor back at beat
            // 0.
            tracks.clear();
            mode = PATTERN;
            return true;
        }
        if (d == "play") {
            if (!count_args(w, 1, 1000))
                return false;
            // Sections are appended in reading order, so several 'play' lines continue one
            // another.
            for (size_t i = 1; i < w.size(); ++i)
                if (!play_section(w[i]))
                    return false;
            return true;
        }
        if (d == "end")
            return fail("'end' outside an instrument or pattern");
        return fail("unknown word '" + d + "'");
    }

    bool wave(const std::string &name, snd_wave &out) {
        static const std::map<std::string, snd_wave> waves{
            {"sine", SND_SINE}, {"triangle", SND_TRIANGLE}, {"saw", SND_SAW}, {"square", SND_SQUARE}};
        auto it = waves.find(name);
        if (it == waves.end())
            return fail("unknown wave '" + name + "' (sine, triangle, saw, square)");
        out = it->second;
        return true;
    }

    bool envelope(const std::vector<std::string> &w, snd_adsr &e) {
        return settings(w, 1, {{"a", &e.a, 0, 10}, {"d", &e.d, 0, 20}, {"s", &e.s, 0, 1}, {"r", &e.r, 0, 20}});
    }

    bool instrument(const std::vector<std::string> &w) {
        // top() appended this entry when it switched the mode, so the list is not empty here.
        // Nothing below adds an instrument, which keeps the reference valid.
        snd_instrument &in = s.instruments.back();
        const std::string &d = w[0];
        if (d == "end") {
            // Checked at 'end' because the sound sources may come on any line of the block.
            if (in.oscs.empty() && in.noise <= 0)
                return fail("instrument '" + in.name + "' has no oscillator and no noise");
            mode = TOP;
            return count_args(w, 0, 0);
        }
        if (d == "osc") {
            if (!count_args(w, 1, 6))
                return false;
            // Filled in locally and added only once its wave and settings are accepted. Each 'osc'
            // line adds another oscillator, whereas most other words overwrite a value.
            snd_osc o;
            if (!wave(w[1], o.wave))
                return false;
            if (!settings(w, 2, {{"detune", &o.detune, -1200, 1200},
                                 {"octave", &o.octave, -4, 4},
                                 {"level", &o.level, 0, 4},
                                 {"width", &o.width, 0.05, 0.95}}))
                return false;
            in.oscs.push_back(o);
            return true;
        }
        if (d == "noise")
            return single(w, 0, 4, in.noise);
        if (d == "env")
            return envelope(w, in.env);
        if (d == "fenv")
            return envelope(w, in.fenv);
        if (d == "filter") {
            if (!count_args(w, 1, 5))
                return false;
            static const std::map<std::string, snd_filter_kind> kinds{
                {"lp", SND_FILTER_LP}, {"hp", SND_FILTER_HP}, {"bp", SND_FILTER_BP}};
            auto it = kinds.find(w[1]);
            if (it == kinds.end())
                return fail("unknown filter '" + w[1] + "' (lp, hp, bp)");
            in.filter = it->second;
            return settings(w, 2, {{"cutoff", &in.cutoff, 10, 20000},
                                   {"q", &in.q, 0.3, 20},
                                   {"env", &in.filter_env, -20000, 20000},
                                   {"track", &in.key_track, 0, 1}});
        }
        if (d == "fm")
            return settings(w, 1, {{"ratio", &in.fm_ratio, 0, 32},
                                   {"index", &in.fm_index, 0, 50},
                                   {"decay", &in.fm_decay, 0, 20}});
        if (d == "pitch")
            return settings(w, 1, {{"semis", &in.pitch_semis, -96, 96}, {"time", &in.pitch_time, 0, 10}});
        if (d == "vibrato")
            return settings(w, 1, {{"rate", &in.vib_rate, 0, 20},
                                   {"depth", &in.vib_depth, 0, 200},
                                   {"delay", &in.vib_delay, 0, 10}});
        if (d == "drive")
            return single(w, 0, 20, in.drive);
        if (d == "gain")
            return single(w, -60, 24, in.gain_db);
        if (d == "pan")
            return single(w, -1, 1, in.pan);
        if (d == "reverb")
            return single(w, 0, 2, in.reverb);
        if (d == "echo")
            return single(w, 0, 2, in.echo);
        if (d == "gate")
            return single(w, 0.01, 1, in.gate);
        if (d == "seed")
            return integer(w, 1, 1e9, in.seed);
        if (d == "note") {
            if (!count_args(w, 1, 1))
                return false;
            // This key is what the hits x, X and o play in a track.
            in.base_key = snd_note_parse(w[1]);
            return in.base_key >= 0 || fail("bad note '" + w[1] + "'");
        }
        return fail("unknown instrument word '" + d + "'");
    }

    bool step_length(const std::string &text, double &beats) {
        const size_t slash = text.find('/');
        double n = 0, d = 0;
        // The tests run left to right: the slash must be found before the text is split, and both
        // numbers parsed before they are compared.
        if (slash == std::string::npos || !parse_number(text.substr(0, slash), n) ||
            !parse_number(text.substr(slash + 1), d) || n <= 0 || d <= 0 || n > 64 || d > 256)
            return fail("step '" + text + "' should be a fraction of a whole note such as 1/8");
        // A beat is a quarter note, so a whole note is 4 beats: 1/8 gives 0.5 and 1/12, a triplet
        // eighth, gives a third.
        beats = 4.0 * n / d;
        return true;
    }

    bool end_pattern() {
        const snd_pattern &p = s.patterns.back();
        // Each track must fill the pattern exactly: 2 bars in a meter of 4 want 8 beats, which is
        // 16 steps of 1/8. A pattern without tracks passes and plays as silence.
        const double want = double(p.bars) * s.meter;
        for (const track &t : tracks)
            if (std::fabs(t.cursor - want) > 1e-6) {
                std::ostringstream m;
                m << "track '" << t.name << "' of pattern '" << p.name << "' lasts " << t.cursor
                  << " beats, the pattern " << want;
                return fail(m.str());
            }
        mode = TOP;
        return true;
    }

    // Handles one word of a track. A bar line only checks the position; a hold, a rest or a note
    // group moves the cursor by one step, however many notes sound together.
    bool note_token(track &t, int instrument, const std::string &token) {
        snd_pattern &p = s.patterns.back();
        const snd_instrument &in = s.instruments[size_t(instrument)];
        if (token == "|") {
            // In a meter of 4, a cursor at 8 gives bar 2 and passes; at 3.5 it gives 0.875 and
            // fails.
            const double bar = t.cursor / s.meter;
            if (std::fabs(bar - std::round(bar)) > 1e-6)
                return fail("bar line in track '" + t.name + "' falls inside a bar");
            return true;
        }
        if (token == "-") {
            // Lengthens the whole previous chord. After a rest the range is empty, so '-' just
            // lengthens the rest. Indexes are kept because the note list grows, and other tracks
            // may have added notes since this group.
            for (size_t i = t.group_begin; i < t.group_end; ++i)
                p.notes[i].beats += t.step;
            t.cursor += t.step;
            return true;
        }
        // Opens an empty group at the end of the list. A rest leaves it empty, so a following hold
        // cannot stretch the notes before the rest.
        t.group_begin = t.group_end = p.notes.size();
        if (token == ".") {
            t.cursor += t.step;
            return true;
        }
        std::string keys = token;
        double velocity = 0.8;
        const size_t at = keys.find('@');
        if (at != std::string::npos) {
            if (!number(keys.substr(at + 1), 0, 1, "velocity", velocity))
                return false;
            keys.resize(at);
        }
        std::istringstream parts(keys);
        std::string part;
        while (std::getline(parts, part, '+')) {
            int key = -1;
            double v = velocity;
            if (part == "x" || part == "X" || part == "o") {
                key = in.base_key;
                // Without '@' the hit's letter sets the accent: X 1.0, x 0.75, o 0.45. Named notes
                // use 0.8, and an explicit velocity overrides all of these.
                if (at == std::string::npos)
                    v = part == "X" ? 1.0 : part == "o" ? 0.45 : 0.75;
            } else {
                key = snd_note_parse(part);
            }
            if (key < 0)
                return fail("bad note '" + part + "' in track '" + t.name + "'");
            // Chord notes share one start and length; the cursor moves only after the loop.
            p.notes.push_back({t.cursor, t.step, instrument, key, v});
        }
        t.group_end = p.notes.size();
        t.cursor += t.step;
        return true;
    }

    bool pattern(const std::vector<std::string> &w) {
        if (w[0] == "end")
            return count_args(w, 0, 0) && end_pattern();
        if (w.size() < 3 || w[2] != ":")
            return fail("a track line reads: INSTRUMENT STEP : notes...");
        const std::string name = w[0];
        // "lead/hi" and "lead" both play instrument "lead" but are separate tracks with their own
        // cursors, so one instrument can carry overlapping lines. Without a slash, find gives npos
        // and the whole name is used.
        const int instrument = find_instrument(name.substr(0, name.find('/')));
        if (instrument < 0)
            return fail("no instrument '" + name.substr(0, name.find('/')) + "'");
        double step = 0;
        if (!step_length(w[1], step))
            return false;
        auto it = std::find_if(tracks.begin(), tracks.end(), [&](const track &t) { return t.name == name; });
        if (it == tracks.end()) {
            tracks.push_back(track{name});
            // push_back may move the vector's storage, so the iterator is taken again.
            it = tracks.end() - 1;
        }
        // A later line of the same track may use another step; the cursor carries on from where
        // the last line stopped.
        it->step = step;
        for (size_t i = 3; i < w.size(); ++i)
            if (!note_token(*it, instrument, w[i]))
                return false;
        return true;
    }

    bool run(const std::string &text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Blank and comment lines count too, so messages match the line numbers of the text.
            ++line;
            const std::vector<std::string> w = split_words(raw);
            if (w.empty())
                continue;
            const bool ok = mode == TOP ? top(w) : mode == INSTRUMENT ? instrument(w) : pattern(w);
            if (!ok)
                return false;
        }
        // An open block is noticed only when the text runs out, so the message carries the number
        // of the last line.
        if (mode == INSTRUMENT)
            return fail("instrument '" + s.instruments.back().name + "' has no 'end'");
        if (mode == PATTERN)
            return fail("pattern '" + s.patterns.back().name + "' has no 'end'");
        if (s.order.empty())
            return fail("nothing to play (add a 'play' line)");
        return true;
    }
};

}  // namespace

bool snd_score_parse(const std::string &text, const std::string &file, snd_score &out, std::string &error) {
    // Clears whatever the caller's score held. After a failure it keeps what was read up to the
    // error, so use it only when the result is true. `error` is left untouched on success.
    out = snd_score{};
    out.file = file;
    parser p(file, out, error);
    return p.run(text);
}

bool snd_score_load(const std::string &path, snd_score &out, std::string &error) {
    std::ifstream f(path);
    // Returns before parsing, so a file that cannot be opened leaves `out` unchanged.
    if (!f) {
        error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return snd_score_parse(text.str(), path, out, error);
}

// A section lasts as long as its longest pattern; one without patterns would last 0 bars.
double snd_score_section_bars(const snd_score &s, const std::vector<int> &section) {
    int bars = 0;
    for (int p : section)
        bars = std::max(bars, s.patterns[size_t(p)].bars);
    return bars;
}

// Adds up the sections in beats, repeats included, since each repeat is its own entry in `order`.
// snd_render_mix turns this into the length of the song.
double snd_score_beats(const snd_score &s) {
    double beats = 0;
    for (const std::vector<int> &section : s.order)
        beats += snd_score_section_bars(s, section) * s.meter;
    return beats;
}

std::vector<snd_note> snd_score_notes(const snd_score &s) {
    std::vector<snd_note> all;
    double start = 0;
    for (const std::vector<int> &section : s.order) {
        const double length = snd_score_section_bars(s, section) * s.meter;
        for (int p : section) {
            const snd_pattern &pat = s.patterns[size_t(p)];
            const double pattern_beats = double(pat.bars) * s.meter;
            // Repeats a short pattern until the section is full: 2 bars in an 8-bar section with a
            // meter of 4 start at beats 0, 8, 16 and 24. The small margin guards the end test
            // against rounding.
            for (double at = 0; at < length - 1e-9; at += pattern_beats)
                for (snd_note n : pat.notes) {
                    // `n` is a copy, so the pattern's own notes stay relative to its start for the
                    // next repeat.
                    n.beat += start + at;
                    // Applies to the x, X and o hits as well. The result may leave 0..127, which
                    // snd_note_freq still turns into a frequency.
                    n.key += s.transpose;
                    all.push_back(n);
                }
        }
        start += length;
    }
    // Being stable, the sort keeps notes on the same beat in section order. snd_render_mix derives
    // seeds from positions in this list, so a fixed order keeps a score's rendering repeatable.
    std::stable_sort(all.begin(), all.end(), [](const snd_note &a, const snd_note &b) { return a.beat < b.beat; });
    return all;
}
