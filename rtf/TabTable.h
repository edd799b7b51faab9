#pragma once

#include "platform/support/Types.h"

#include <compare>
#include <vector>

// What \tqr, \tqc and \tqdec, and \tldot to \tleq, say about the next tab stop.
enum TabKindRTF : int32 { kTabKindLeft, kTabKindRight, kTabKindCenter, kTabKindDecimal };
enum TabLeaderRTF : int32 {
    kNoLeader,
    kLeaderDots,
    kLeaderHyphens,
    kLeaderLine,
    kLeaderThick,
    kLeaderEquals
};

// A tab stop in the terms of a style.
class TTab {
public:
    enum Type : int32 { kLeft, kCenter, kRight, kDecimal };
    enum Fill : int32 { kNotFilled = 0, kFilled = 2 };

    TTab(float position, Type type, Fill fill, char alignChar, char fillChar)
        : fPosition(position), fType(type), fFill(fill), fAlignChar(alignChar), fFillChar(fillChar)
    {
    }

    float GetPos() const { return fPosition; }  // in points
    Type GetType() const { return fType; }
    Fill GetFillType() const { return fFill; }

    // 0 when the tab stop has none.
    char GetAlignChar() const { return fAlignChar; }
    char GetFillChar() const { return fFillChar; }

    // NOLINTNEXTLINE(modernize-use-nullptr): it sees the 0 in the comparison that the compiler writes.
    auto operator<=>(const TTab&) const = default;

private:
    float fPosition;
    Type fType;
    Fill fFill;
    char fAlignChar;
    char fFillChar;
};

// The tab stops of a paragraph, in the order in which they were given.
class TTabTable {
public:
    // Every paragraph style repeats all of its tab stops, so without a limit a file of n stops could cost
    // n squared. No ruler has more than these.
    static constexpr int32 kMaxTabs = 64;

    int32 TabCount() const { return int32(fTabs.size()); }
    const TTab& GetTab(int32 index) const { return fTabs[index]; }

    // Appends a tab stop at a position in twips, unless the table is full.
    void AddRTFTab(int32 kind, int32 leader, int32 position);

    bool SameTable(const TTabTable* other) const { return other && fTabs == other->fTabs; }

    // NOLINTNEXTLINE(modernize-use-nullptr): it sees the 0 in the comparison that the compiler writes.
    auto operator<=>(const TTabTable&) const = default;

private:
    std::vector<TTab> fTabs;
};
