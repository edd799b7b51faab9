/*
 * Points and rectangles as plain values, whose operations return new ones and leave their operands
 * alone. A rectangle with its edges crossed is allowed and means empty: & can produce one, and
 * IsValid() tells.
 */
#pragma once

#include <algorithm>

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
    constexpr BPoint LeftTop() const { return {left, top}; }
    constexpr BPoint Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    constexpr bool Contains(BPoint p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    // Sharing just an edge is enough: right 9 and left 9 have column 9 in common.
    constexpr bool Intersects(BRect other) const { return (*this & other).IsValid(); }
    bool operator==(const BRect&) const = default;

    constexpr BRect OffsetByCopy(BPoint by) const
    {
        return {left + by.x, top + by.y, right + by.x, bottom + by.y};
    }
    constexpr BRect InsetByCopy(float dx, float dy) const
    {
        // Negative distances enlarge it. Too large ones cross the edges: 0 to 9 inset by 5 gives 5
        // to 4, which is not valid.
        return {left + dx, top + dy, right - dx, bottom - dy};
    }

    // The part that both have in common, and the smallest rectangle around two valid ones.
    constexpr BRect operator&(BRect other) const
    {
        // Without overlap the edges cross: 0 to 4 and 6 to 9 give left 6, right 4.
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    constexpr BRect operator|(BRect other) const
    {
        // An empty operand would still count: the default one pulls the left and top edges to 0.
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};
