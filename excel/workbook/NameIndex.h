#pragma once

#include "platform/support/Types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// Finds a table's entries by their exact text. Of several equal texts the first one added counts.
class TNameIndex {
public:
    void Add(std::string_view name, int32 index) { fIndexes.emplace(name, index); }

    std::optional<int32> Find(std::string_view name) const
    {
        const auto found = fIndexes.find(name);
        return found == fIndexes.end() ? std::nullopt : std::optional(found->second);
    }

private:
    std::map<std::string, int32, std::less<>> fIndexes;
};
