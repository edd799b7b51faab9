#include "excel/workbook/WorkBookGlobals.h"

#include "platform/interface/Font.h"

float TWorkBookGlobals::GetStandardCharWidth()
{
    if (fStandardCharWidth > 0)
        return fStandardCharWidth;

    const int32 position = fXFs.FontIndex(fStyles.GetNormalStyleXFIndex());
    BFont font = *be_plain_font;
    font.SetFamilyAndStyle(fFonts.TextFontName(position), "");
    font.SetSize(fFonts.TextSize(position));
    const float width = font.StringWidth("0");

    // Column widths are divided by this, and a font of size 0 has no width.
    constexpr float kUsualWidth = 6;
    fStandardCharWidth = width > 0 ? width : kUsualWidth;
    return fStandardCharWidth;
}
