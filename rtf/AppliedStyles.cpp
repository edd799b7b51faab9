#include "rtf/AppliedStyles.h"

#include "kit/style/TranslatorStylesTable.h"

#include <algorithm>

namespace {

// A longer chain is a loop in a damaged stream.
constexpr size_t kMaxLayers = 64;

// The character style that stands for the paragraph's own font and adds nothing to it.
constexpr std::string_view kParagraphFontStyle = "Default Paragraph Font";

constexpr int32 kAllFaces = kBoldFace | kItalicFace | kUnderlineFace | kDoubleUnderlineFace | kStrikeoutFace
                            | kSuperscriptFace | kSubscriptFace;

// The nearest layer that has a property of the kind decides it.
void TakeNearest(TTranslatorStyle& into, const std::vector<const TTranslatorStyle*>& layers, uint32 kind)
{
    for (const TTranslatorStyle* layer : layers) {
        if (const TTransProperty* property = layer->FindProperty(kind)) {
            into.AddProperty(*property);
            return;
        }
    }
}

// Each layer sets the faces it mentions, from the farthest to the nearest.
void FoldFaces(TTranslatorStyle& into, const std::vector<const TTranslatorStyle*>& layers)
{
    int32 faces = 0;
    bool found = false;
    for (size_t i = layers.size(); i-- > 0;) {
        if (int32 face = 0, mask = 0; layers[i]->GetTextFace(face, mask)) {
            faces = (faces & ~mask) | (face & mask);
            found = true;
        }
    }
    if (found)
        into.SetTextFace(faces & kAllFaces ? faces & kAllFaces : kPlainFace, true);
}

}  // namespace

TAppliedStyles::TAppliedStyles(const TTranslatorStylesTable& styles)
{
    for (int32 i = 0; i < styles.CountItems(); i++) {
        if (std::string_view name; styles[i]->GetStyleName(name))
            fNamed.try_emplace(std::string(name), styles[i]);
    }
}

std::vector<const TTranslatorStyle*> TAppliedStyles::Layers(const TTranslatorStyle* style) const
{
    std::vector<const TTranslatorStyle*> layers;
    while (style && layers.size() < kMaxLayers && std::ranges::find(layers, style) == layers.end()) {
        if (std::string_view own; style->GetStyleName(own) && own == kParagraphFontStyle)
            break;
        layers.push_back(style);
        std::string_view name;
        if (!style->GetApplyStyleName(name) && !style->GetBaseStyleName(name))
            break;
        const auto found = fNamed.find(name);
        style = found != fNamed.end() ? found->second : nullptr;
    }
    return layers;
}

TTranslatorStyle TAppliedStyles::Character(const TTranslatorStyle* character,
                                           const TTranslatorStyle* paragraph) const
{
    std::vector<const TTranslatorStyle*> layers = Layers(character);
    for (const TTranslatorStyle* layer : Layers(paragraph))
        layers.push_back(layer);

    TTranslatorStyle applied;
    for (const uint32 kind : {kTextFontProperty, kTextSizeProperty, kTextColorProperty})
        TakeNearest(applied, layers, kind);
    FoldFaces(applied, layers);
    return applied;
}

TTranslatorStyle TAppliedStyles::Paragraph(const TTranslatorStyle& paragraph) const
{
    const std::vector<const TTranslatorStyle*> layers = Layers(&paragraph);
    TTranslatorStyle applied;
    for (const uint32 kind :
         {kParagraphAlignmentProperty, kLeftIndentProperty, kFirstLineIndentProperty, kRightIndentProperty})
        TakeNearest(applied, layers, kind);
    return applied;
}
