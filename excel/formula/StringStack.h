#pragma once

#include "platform/support/Types.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The texts of the operands that wait for their operator while a formula is turned into infix form.
class TStringStack {
public:
    // Room for the operands of most formulas, so that the stack grows once.
    TStringStack() { fTexts.reserve(kUsualDepth); }

    void Push(std::string text)
    {
        fLength += text.size();
        fTexts.push_back(std::move(text));
    }

    // Adds to the end or the start of the top text; on an empty stack, pushes the text instead.
    void Append(std::string_view text)
    {
        fLength += text.size();
        if (IsEmpty())
            fTexts.emplace_back(text);
        else
            fTexts.back().append(text);
    }
    void Prepend(std::string_view text)
    {
        fLength += text.size();
        if (IsEmpty())
            fTexts.emplace_back(text);
        else
            fTexts.back().insert(0, text);
    }

    // An empty stack gives an empty text, so a formula that lacks operands still gets through.
    std::string Pop()
    {
        if (IsEmpty())
            return {};
        std::string text = std::move(fTexts.back());
        fTexts.pop_back();
        fLength -= text.size();
        return text;
    }

    // Drops the texts above the first `size`.
    void Truncate(size_t size)
    {
        for (size_t i = size; i < fTexts.size(); i++)
            fLength -= fTexts[i].size();
        fTexts.resize(std::min(size, fTexts.size()));
    }

    // Counted from the bottom; `index` is below Size().
    const std::string& ItemAt(size_t index) const { return fTexts[index]; }

    size_t Size() const { return fTexts.size(); }
    bool IsEmpty() const { return fTexts.empty(); }

    // The bytes of all the texts together.
    size_t Length() const { return fLength; }

private:
    static constexpr size_t kUsualDepth = 8;

    std::vector<std::string> fTexts;
    size_t fLength = 0;
};
