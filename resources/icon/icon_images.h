#pragma once
#include <cstddef>

// One PNG file of the window icon, built into the program (the .cpp is generated from icon-*.png).
struct IconImage {
    const unsigned char* bytes;
    std::size_t size;
};

extern const IconImage AppIconImages[];
extern const std::size_t AppIconImageCount;
