#pragma once

#include "platform/support/Types.h"

#include <bit>
#include <utility>
#include <vector>

// Values in the order in which they were added, held in blocks that double in size up to a limit. Adding a
// value moves none of the others, so references to them last as long as the store; a small store costs
// little, and a large one wastes at most a block's room and takes one allocation for thousands of values.
template <typename T>
class TStableStore {
public:
    using value_type = T;

    int64 size() const { return fSize; }
    bool empty() const { return fSize == 0; }

    T& operator[](int64 index) { return Locate(*this, index); }
    const T& operator[](int64 index) const { return Locate(*this, index); }

    T& push_back(T&& value) { return emplace_back(std::move(value)); }

    // Inline but for the rare new block, since a large spreadsheet adds its cells here one by one.
    template <typename... Args>
    [[gnu::always_inline]] T& emplace_back(Args&&... args)
    {
        if (fRoom == 0)
            AddBlock();
        fRoom--;
        fSize++;
        return fBlocks.back().emplace_back(std::forward<Args>(args)...);
    }

    // Calls `visit` on each value, in order, without finding each one by its index.
    template <typename Visitor>
    void ForEach(Visitor&& visit) const
    {
        for (const std::vector<T>& block : fBlocks) {
            for (const T& value : block)
                visit(value);
        }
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
        fRoom = 0;
        return all;
    }

private:
    static constexpr int64 kFirstBlock = 64;
    static constexpr size_t kGrowingBlocks = 6;
    static constexpr int64 kLargestBlock = kFirstBlock << (kGrowingBlocks - 1);
    // Where the blocks of the largest size begin.
    static constexpr int64 kGrownAt = kFirstBlock * ((int64(1) << kGrowingBlocks) - 1);

    static constexpr size_t BlockSize(size_t block)
    {
        return size_t(block < kGrowingBlocks ? kFirstBlock << block : kLargestBlock);
    }

    [[gnu::noinline]] void AddBlock()
    {
        fRoom = BlockSize(fBlocks.size());
        fBlocks.emplace_back().reserve(fRoom);
    }

    template <typename Store>
    static auto& Locate(Store& store, int64 index)
    {
        if (index >= kGrownAt) {
            const int64 grown = index - kGrownAt;
            return store
                .fBlocks[kGrowingBlocks + size_t(grown / kLargestBlock)][size_t(grown % kLargestBlock)];
        }
        // Growing block b begins at kFirstBlock * (2^b - 1), so it holds the indexes whose quotient by
        // kFirstBlock, plus one, has b + 1 bits.
        const uint64 quotient = uint64(index) / kFirstBlock + 1;
        const size_t block = size_t(std::bit_width(quotient)) - 1;
        return store.fBlocks[block][size_t(index) - size_t(kFirstBlock) * (std::bit_floor(quotient) - 1)];
    }

    std::vector<std::vector<T>> fBlocks;
    int64 fSize = 0;
    size_t fRoom = 0;  // in the last block
};
