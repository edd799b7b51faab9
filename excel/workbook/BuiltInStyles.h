#pragma once

#include "platform/support/Types.h"

#include <optional>
#include <string>
#include <string_view>

// The named styles that a STYLE record gives by id instead of by name.
enum BuiltInStyle : int32 {
    kNormalStyle = 0,
    kRowLevelStyle = 1,
    kColumnLevelStyle = 2,
    kCommaStyle = 3,
    kCurrencyStyle = 4,
    kPercentStyle = 5,
    kWholeCommaStyle = 6,
    kWholeCurrencyStyle = 7,
};

// Only the two outline styles use the level. An unknown id has an empty name.
std::string GetBuiltInName(int32 id, int32 level);

// The style that has this name at level 0.
std::optional<BuiltInStyle> FindBuiltInStyle(std::string_view name);

inline bool IsBuiltInStyleName(std::string_view name)
{
    return FindBuiltInStyle(name).has_value();
}

// The style's place among the default cell formats, which the outline styles lack.
std::optional<int32> GetBuiltInXFIndex(BuiltInStyle id);
