/*
 * Turns the kind, leader and twips of an RTF tab stop into a TTab and appends it, with numbers
 * outside the enums falling back to a left stop or to dots.
 */
#include "rtf/TabTable.h"

#include "rtf/PropertiesRTF.h"

namespace {

TTab::Type TypeForKind(int32 kind)
{
    switch (kind) {
    case kTabKindRight: return TTab::kRight;
    case kTabKindCenter: return TTab::kCenter;
    case kTabKindDecimal: return TTab::kDecimal;
    default: return TTab::kLeft;
    }
}

char CharacterForLeader(int32 leader)
{
    switch (leader) {
    case kNoLeader: return 0;
    case kLeaderHyphens: return '-';
    case kLeaderLine:
    case kLeaderThick: return '_';
    case kLeaderEquals: return '=';
    default: return '.';
    }
}

}  // namespace

void TTabTable::AddRTFTab(int32 kind, int32 leader, int32 position)
{
    // Further stops are dropped silently, so the first 64 given are the ones that stay.
    if (TabCount() == kMaxTabs)
        return;
    fTabs.emplace_back(WholePoints(position), TypeForKind(kind),
                       leader == kNoLeader ? TTab::kNotFilled : TTab::kFilled,
                       kind == kTabKindDecimal ? '.' : 0, CharacterForLeader(leader));
}
