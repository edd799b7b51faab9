/*
 * Gives styles that apply a named style the properties they lack themselves. One pass condenses
 * the named styles into a map, and a second looks up the applied names there. Both go through
 * Inherit, which fills gaps only, so what a style sets itself wins over the named one.
 */
#include "excel/export/AppliedStyles.h"

#include "excel/biff/Text.h"
#include "excel/workbook/XFInfo.h"
#include "kit/style/TranslatorStylesTable.h"

#include <map>

namespace {

void InheritFont(TTranslatorStyle& style, const TTranslatorStyle& parent)
{
    // The order of the tests matters here and below: the parent is asked only after the style has
    // turned out to have no value, so what is then set is the parent's.
    if (std::string family, name; !style.GetTextFont(family, name) && parent.GetTextFont(family, name))
        style.SetTextFont(CutName(family), "");
    if (int32 face = 0, mask = 0; !style.GetTextFace(face, mask) && parent.GetTextFace(face, mask))
        style.SetTextFace(face, true);
    if (float size = 0; !style.GetTextSize(size) && parent.GetTextSize(size))
        style.SetTextSize(size);
}

void InheritColors(TTranslatorStyle& style, const TTranslatorStyle& parent)
{
    rgb_color high;
    rgb_color low;
    pattern fill;
    if (!style.GetTextColor(high, low, fill) && parent.GetTextColor(high, low, fill))
        style.SetTextColor(high, low, fill);
    if (!style.GetFillColor(high, low, fill) && parent.GetFillColor(high, low, fill))
        style.SetFillColor(high, low, fill);

    // The borders of a cell go together: one that has any has all that it wants.
    if (style.FindProperty(kBorderColorProperty))
        return;
    // Reached only by a style without borders of its own; sides that the parent lacks stay unset.
    for (int32 side = 0; side < kBorderSides; side++) {
        if (parent.GetBorderColor(side, high, low, fill))
            style.SetBorderColor(side, high, low, fill);
    }
}

void Inherit(TTranslatorStyle& style, const TTranslatorStyle& parent)
{
    InheritFont(style, parent);
    InheritColors(style, parent);
    if (std::string_view format; !style.GetNumberFormat(format) && parent.GetNumberFormat(format))
        style.SetNumberFormat(CutName(format));
    if (bool wrap = false; !style.GetCellWrap(wrap) && parent.GetCellWrap(wrap))
        style.SetCellWrap(wrap);
    // Horizontal and vertical alignment are inherited separately, so a style may keep its own for
    // one and take the other.
    for (const bool horizontal : {true, false}) {
        int32 alignment = 0;
        if (!style.GetTextAlignment(alignment, horizontal) && parent.GetTextAlignment(alignment, horizontal))
            style.SetTextAlignment(alignment, horizontal);
    }
}

}  // namespace

void CompleteFromAppliedStyles(TTranslatorStylesTable& styles)
{
    // A named style may be of any size and be applied any number of times, so it is boiled down first.
    std::map<std::string_view, TTranslatorStyle> named;
    for (int32 index = 0; index < styles.CountItems(); index++) {
        // The first style of a name wins. Indexing the map creates an empty style, which Inherit
        // then fills. The keys are views, so the names behind them must last until the second pass
        // is over.
        if (std::string_view name; styles[index]->GetStyleName(name) && !named.contains(CutName(name)))
            Inherit(named[CutName(name)], *styles[index]);
    }
    for (int32 index = 0; index < styles.CountItems(); index++) {
        std::string_view name;
        // Named styles take nothing from others, so inheritance is one step deep and the order of
        // the styles does not matter here.
        if (styles[index]->HasStyleName() || !styles[index]->GetApplyStyleName(name))
            continue;
        // The name is cut as the keys were, or a long one would not be found. A name that no style
        // bears changes nothing.
        if (const auto applied = named.find(CutName(name)); applied != named.end())
            Inherit(*styles[index], applied->second);
    }
}
