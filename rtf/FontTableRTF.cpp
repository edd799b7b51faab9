#include "rtf/FontTableRTF.h"

#include "kit/shell/Formats.h"
#include "platform/interface/Font.h"
#include "rtf/ControlWords.h"

namespace {

constexpr std::string_view RTFfamilyNames[kFamilyCodeCount] = {
    "\\fnil ", "\\froman ", "\\fswiss ", "\\fmodern ", "\\fscript ", "\\fdecor ", "\\ftech ", "\\fbidi ",
};

}  // namespace

void TFontRTF::SetFontFamily(int32 family)
{
    if (family >= 0 && family < kFamilyCodeCount)
        fFamily = family;
}

status_t TFontTableRTF::AddCurrFont()
{
    if (!fCurrent)
        return kUnusableInput;
    TFontRTF& font = fByNumber[fCurrent->GetFontNum()];
    font = std::move(*fCurrent);
    fCurrent.reset();
    return B_OK;
}

uint32 TFontTableRTF::GetBeFontID(int32 number)
{
    const auto found = fByNumber.find(number);
    if (found == fByNumber.end())
        return be_plain_font->FamilyAndStyle();
    TFontRTF& font = found->second;
    if (!font.GetBeFontID())
        font.SetBeFontID(
            FindBestMatch(font.GetFontName(), font.GetFontFamily(), font.GetCharSet().value_or(0)));
    return *font.GetBeFontID();
}

std::optional<int32> TFontTableRTF::GetRTFFontCharSet(int32 number) const
{
    const auto found = fByNumber.find(number);
    return found == fByNumber.end() ? std::nullopt : found->second.GetCharSet();
}

void TFontTableRTF::WriteDefaultFont(std::string& out) const
{
    AppendControlWord(out, "deff", GetBeFontIndex(be_plain_font->FamilyAndStyle()));
    out += '\n';
}

void TFontTableRTF::WriteFontTable(std::string& out) const
{
    out += "{\\fonttbl";
    for (int32 number = 0; const TFontBE& font : BeFonts()) {
        out += '{';
        AppendControlWord(out, "f", number++);
        out += RTFfamilyNames[font.GetFontFamilyCode()];
        AppendControlWord(out, "fcharset", font.GetCharSet());
        out += ' ';
        out += font.GetFontName();
        out += ";}";
    }
    out += "}\n";
}
