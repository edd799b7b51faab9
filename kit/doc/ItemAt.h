#pragma once

#include "platform/support/Types.h"

#include <vector>

// The entry at an index that comes from a file and may be anything; null outside the table.
template <typename Table>
const typename Table::value_type* ItemAt(const Table& table, int64 index)
{
    return index >= 0 && index < std::ssize(table) ? &table[index] : nullptr;
}

// The number at such an index; 0 outside the table.
template <typename Number>
Number ValueAt(const std::vector<Number>& table, int64 index)
{
    const Number* value = ItemAt(table, index);
    return value ? *value : 0;
}
