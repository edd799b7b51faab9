#pragma once

struct BPoint {
    float x = 0;
    float y = 0;

    constexpr BPoint() = default;
    constexpr BPoint(float across, float down) : x(across), y(down) {}

    constexpr BPoint operator+(BPoint other) const { return {x + other.x, y + other.y}; }
    constexpr BPoint operator-(BPoint other) const { return {x - other.x, y - other.y}; }
    bool operator==(const BPoint&) const = default;
};

// A rectangle that includes its edges: one of width 9 covers 10 pixels. The default one is empty.
struct BRect {
    float left = 0;
    float top = 0;
    float right = -1;
    float bottom = -1;

    constexpr BRect() = default;
    constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    constexpr bool IsValid() const { return left <= right && top <= bottom; }
    bool operator==(const BRect&) const = default;
};
