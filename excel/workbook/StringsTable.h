#pragma once

#include "kit/doc/ItemAt.h"

#include <string>

// The shared strings of a BIFF8 workbook, which its text cells name by index.
class TStringsTable {
public:
    void AddString(std::string text) { fStrings.push_back(std::move(text)); }

    // Null outside the table.
    const std::string* GetString(int32 index) const { return ItemAt(fStrings, index); }

private:
    std::vector<std::string> fStrings;
};
