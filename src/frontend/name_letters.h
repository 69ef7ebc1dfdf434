// The letters of a hall-of-fame name: which characters a name can take (a
// typed letter of any keyboard layout, in capitals, where the game font
// draws it) and the letters the name entry's grid offers in the language
// spoken (A to Z in English; the catalogue adds a language's own), with
// where each key of the grid stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct zk_name_letters_record {
    // Whether the game font draws a character; NULL until the font is
    // loaded, and then only ASCII is taken.
    bool (*drawn)(int code);
};

extern zk_name_letters_record zk_name_letters;

enum : int32_t {
    ZK_NAME_GRID_MOST = 60,  // letters the grid can show: four rows of fifteen
};

// The character a typed `code` (Unicode) enters into a name: a letter in
// capitals, a digit, or a space; 0 for anything else and for a letter the
// game font cannot draw.
int zk_name_char(int code);

// The grid's letters in the language spoken, in their order (Unicode), at
// most ZK_NAME_GRID_MOST; ERASE and ACCEPT follow them on the grid.
const std::vector<int> &zk_name_grid();
int32_t zk_name_grid_letters();
int32_t zk_name_grid_erase();
int32_t zk_name_grid_accept();
// Keys in a row of the grid: what Up and Down move by.
int32_t zk_name_grid_columns();
// Where the centre of letter key n stands, in the 640 x 480 space, and how
// far its ring reaches from there.
float zk_name_grid_x(int32_t n);
float zk_name_grid_y(int32_t n);
float zk_name_grid_ring_half_width();
float zk_name_grid_ring_half_height();

// A character as UTF-8.
std::string zk_name_utf8(int code);
