// Pictures for the resource file: read from binary PPM (P6, 8 bits per
// channel) and encoded as 24-bit DAT_BITMAP objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct kdat_picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top to bottom
};

bool kdat_read_ppm(const std::string &path, kdat_picture *out, std::string *error);

// Allegro's mask colour (255, 0, 255) would turn into a hole in a masked
// texture: such pixels move to the nearest colour that is not the mask.
void kdat_unmask(kdat_picture *picture);

std::vector<uint8_t> kdat_encode_bitmap(const kdat_picture &picture);
