#pragma once

#include "platform/support/Types.h"

#include <string>
#include <vector>

// The texts of the operands that wait for their operator while a formula is turned into infix form.
class TStringStack {
public:
    void Push(std::string text)
    {
        fLength += text.size();
        fTexts.push_back(std::move(text));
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

    // Counted from the bottom; `index` is below Size().
    const std::string& ItemAt(size_t index) const { return fTexts[index]; }

    size_t Size() const { return fTexts.size(); }
    bool IsEmpty() const { return fTexts.empty(); }

    // The bytes of all the texts together.
    size_t Length() const { return fLength; }

private:
    std::vector<std::string> fTexts;
    size_t fLength = 0;
};
