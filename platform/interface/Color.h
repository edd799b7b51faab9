#pragma once

#include "platform/support/Types.h"

#include <array>

struct rgb_color {
    uint8 red = 0;
    uint8 green = 0;
    uint8 blue = 0;
    uint8 alpha = 255;

    bool operator==(const rgb_color&) const = default;
};

constexpr rgb_color kOpaqueBlack = {0, 0, 0, 255};
constexpr rgb_color kOpaqueWhite = {255, 255, 255, 255};

// Eight rows of eight pixels: a set bit takes the high colour, a clear one the low colour.
struct pattern {
    std::array<uint8, 8> data = {};

    bool operator==(const pattern&) const = default;
};

constexpr pattern B_SOLID_HIGH = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
constexpr pattern B_SOLID_LOW = {};
constexpr pattern B_MIXED_COLORS = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
