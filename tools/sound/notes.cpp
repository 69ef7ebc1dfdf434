/*
 * Converts note names to MIDI key numbers and keys to frequencies, using plain arithmetic without
 * shared state.
 */
#include "notes.h"

#include <cctype>
#include <cmath>

int snd_note_parse(const std::string &name) {
    // Semitones above C; the octave changes at C, not at A.
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    if (name.empty())
        return -1;
    const char letter = char(std::toupper(static_cast<unsigned char>(name[i++])));
    if (letter < 'A' || letter > 'G')
        return -1;
    int semis = steps[letter - 'A'];
    while (i < name.size() && (name[i] == '#' || name[i] == 'b'))
        semis += name[i++] == '#' ? 1 : -1;
    const bool negative = i < name.size() && name[i] == '-';
    if (negative)
        ++i;
    // Exactly one digit must remain, and it must end the name.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return -1;
    const int octave = negative ? -(name[i] - '0') : name[i] - '0';
    if (octave < -1)
        return -1;
    // "Bb3" gives 4 * 12 + 11 - 1 = 58.
    const int key = (octave + 1) * 12 + semis;
    return key >= 0 && key <= 127 ? key : -1;
}

double snd_note_freq(double key) {
    return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}
