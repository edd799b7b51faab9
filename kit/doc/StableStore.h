#pragma once

#include "platform/support/Types.h"

#include <bit>
#include <utility>
#include <vector>

// Values in the order in which they were added, held in blocks that double in size. Adding a value moves
// none of the others, so references to them last as long as the store, and a million values take fifteen
// allocations. A block's memory is reserved, not written, until values fill it.
template <typename T>
class TStableStore {
public:
    using value_type = T;

    int64 size() const { return fSize; }
    bool empty() const { return fSize == 0; }

    T& operator[](int64 index) { return Locate(*this, index); }
    const T& operator[](int64 index) const { return Locate(*this, index); }

    T& push_back(T&& value) { return emplace_back(std::move(value)); }

    template <typename... Args>
    T& emplace_back(Args&&... args)
    {
        if (fSize == BlockStart(fBlocks.size()))
            fBlocks.emplace_back().reserve(size_t(kFirstBlock << fBlocks.size()));
        fSize++;
        return fBlocks.back().emplace_back(std::forward<Args>(args)...);
    }

    // Takes the values out, in order, and leaves the store empty.
    std::vector<T> TakeAll()
    {
        std::vector<T> all;
        all.reserve(size_t(fSize));
        for (std::vector<T>& block : fBlocks) {
            for (T& value : block)
                all.push_back(std::move(value));
        }
        fBlocks.clear();
        fSize = 0;
        return all;
    }

private:
    static constexpr int64 kFirstBlock = 64;

    // The index of the first value in a block; each block holds twice as many as the one before.
    static constexpr int64 BlockStart(size_t block) { return kFirstBlock * ((int64(1) << block) - 1); }

    template <typename Store>
    static auto& Locate(Store& store, int64 index)
    {
        const auto block = size_t(std::bit_width(uint64(index / kFirstBlock + 1)) - 1);
        return store.fBlocks[block][size_t(index - BlockStart(block))];
    }

    std::vector<std::vector<T>> fBlocks;
    int64 fSize = 0;
};
