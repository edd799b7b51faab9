/*
 * Looks up built-in styles by id or by name in one table, whose rows must keep the order of the
 * BuiltInStyle ids.
 */
#include "excel/workbook/BuiltInStyles.h"

namespace {

// Indexed by id.
constexpr struct {
    std::string_view name;
    std::optional<int32> xfIndex;
} kBuiltInStyles[] = {
    {"Normal", 0},    {"RowLevel_", {}}, {"ColLevel_", {}}, {"Comma", 16},
    {"Currency", 18}, {"Percent", 20},   {"Comma[0]", 17},  {"Currency[0]", 19},
};

}  // namespace

std::string GetBuiltInName(int32 id, int32 level)
{
    if (id < 0 || id >= std::ssize(kBuiltInStyles))
        return {};
    const std::string name(kBuiltInStyles[id].name);
    // Levels count from 0 but names from 1: id 1 at level 0 gives RowLevel_1.
    return id == kRowLevelStyle || id == kColumnLevelStyle ? name + std::to_string(level + 1) : name;
}

std::optional<BuiltInStyle> FindBuiltInStyle(std::string_view name)
{
    for (int32 id = 0; id < std::ssize(kBuiltInStyles); id++) {
        // At level 0, RowLevel_1 is found and RowLevel_2 is not.
        if (name == GetBuiltInName(id, 0))
            return BuiltInStyle(id);
    }
    return std::nullopt;
}

std::optional<int32> GetBuiltInXFIndex(BuiltInStyle id)
{
    return kBuiltInStyles[id].xfIndex;
}
