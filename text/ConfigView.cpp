/*
 * Builds the three controls of the settings view and turns each choice into a change of the live
 * settings. A menu item carries its choice in the number of its message, so MessageReceived works
 * out the setting from `what` alone. The changes stay in memory; nothing here writes the settings
 * file. The line type field is placed from the frame of the character set field, which must
 * therefore have its size and position first.
 */
#include "text/ConfigView.h"

#include "platform/support/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// Conversions start at -3, so the codes in use run from three below this number to twenty above
// it.
constexpr uint32 kConversionMessage = 'CONV';  // plus the conversion
constexpr uint32 kStylesMessage = 'STYL';

// In the order of the LineType values.
constexpr struct {
    const char* label;
    uint32 message;
} kLineTypes[] = {
    {"BeOS (Unix)", 'BEOS'},
    {"Apple (Macintosh)", 'APPL'},
    {"MS DOS (Windows)", 'MDOS'},
};

constexpr std::string_view kCharacterSetLabel = "Character Set Conversion";
constexpr std::string_view kLineTypeLabel = "Line Type";

constexpr float kMargin = 10;
constexpr float kLabelGap = 8;
constexpr float kButtonExtraWidth = 25;
constexpr float kButtonExtraHeight = 8;
constexpr float kCharacterSetTop = 110;
constexpr float kLineTypeTop = 130;
constexpr float kLineTypeBottom = 150;
constexpr BRect kStylesFrame(10, 160, 150, 180);
constexpr float kViewHeight = 210;

std::unique_ptr<BMenu> ChoiceMenu(std::string_view name)
{
    auto menu = std::make_unique<BMenu>(name);
    menu->SetRadioMode(true);
    menu->SetLabelFromMarked(true);
    return menu;
}

// Its button starts and ends where that of the field `above` does.
std::unique_ptr<BMenuField> LineTypeField(const BMenuField& above, int32 lineType)
{
    std::unique_ptr<BMenu> menu = ChoiceMenu(kLineTypeLabel);
    for (const auto& [label, message] : kLineTypes)
        menu->AddItem(std::make_unique<BMenuItem>(label, BMessage(message)));
    // A line type out of range finds no item and leaves the menu without a mark.
    if (BMenuItem* item = menu->ItemAt(lineType))
        item->SetMarked(true);

    const float labelWidth = RoundHalfAway(above.StringWidth(kLineTypeLabel));
    // Shifts the field right by the difference of the label widths. With labels 140 and 60 wide
    // and the upper field at 10, this one starts at 90; its divider of 68 puts the button at 158,
    // which is also 10 + 140 + 8.
    const float left = above.Frame().left + RoundHalfAway(above.StringWidth(kCharacterSetLabel)) - labelWidth;
    auto field = std::make_unique<BMenuField>(BRect(left, kLineTypeTop, above.Frame().right, kLineTypeBottom),
                                              "linetype", kLineTypeLabel, std::move(menu));
    field->SetDivider(labelWidth + kLabelGap);
    return field;
}

}  // namespace

CharacterSetPopup::CharacterSetPopup(std::unique_ptr<BMenu> menu)
    : BMenuField(BRect(0, 0, 0, 0), "charset", kCharacterSetLabel, std::move(menu))
{
    Preferences live;
    ReadPreferences(&live);
    float widest = 0;
    int32 conversion = kAutomaticConversion;
    for (const std::string_view label : ConversionName) {
        if (label.empty()) {
            // The separator uses up the number -1. It must be counted like any label, or the later
            // labels would stand for the wrong conversions.
            Menu()->AddSeparatorItem();
        } else {
            auto item = std::make_unique<BMenuItem>(label, BMessage(kConversionMessage + conversion));
            Menu()->AddItem(std::move(item))->SetMarked(conversion == live.conversion);
        }
        widest = std::max(widest, StringWidth(label));
        ++conversion;
    }

    const float divider = StringWidth(kCharacterSetLabel) + kLabelGap;
    font_height height;
    Font().GetHeight(&height);
    SetDivider(divider);
    ResizeTo(divider + widest + kButtonExtraWidth, height.ascent + height.descent + kButtonExtraHeight);
}

ConfigView::ConfigView(std::string_view name, const Preferences& settings) : CreditsView(name, name)
{
    fCharacterSet = AddChild(std::make_unique<CharacterSetPopup>(ChoiceMenu(kCharacterSetLabel)));
    fCharacterSet->MoveTo(kMargin, kCharacterSetTop);
    fLineType = AddChild(LineTypeField(*fCharacterSet, settings.line_type));

    fStyles = AddChild(std::make_unique<BCheckBox>(kStylesFrame, "styles", "Use StyleEdit Styles",
                                                   BMessage(kStylesMessage)));
    fStyles->SetValue(settings.use_styles ? B_CONTROL_ON : B_CONTROL_OFF);
    // Stored runs count bytes of UTF-8, so the box can be used only while the text is not
    // converted.
    fStyles->SetEnabled(settings.conversion < 0);

    // The credits' width would cut the two fields off just where their buttons begin to say something.
    ResizeTo(std::max(Bounds().Width(), fCharacterSet->Frame().right + kMargin), kViewHeight);
}

void ConfigView::AttachedToWindow()
{
    // A target has to belong to a window's looper, so this cannot be done in the constructor.
    fCharacterSet->Menu()->SetTargetForItems(this);
    fLineType->Menu()->SetTargetForItems(this);
    fStyles->SetTarget(this);
    CreditsView::AttachedToWindow();
}

void ConfigView::MessageReceived(BMessage* message)
{
    // Undoes the sum made for the menu items: 'CONV' itself gives row 3 and so conversion 0. The
    // arithmetic is unsigned, so a smaller `what` wraps to a huge row and the one comparison below
    // rejects it.
    const uint32 row = message->what - kConversionMessage - kAutomaticConversion;
    const auto* lineType =
        std::ranges::find_if(kLineTypes, [&](const auto& type) { return type.message == message->what; });
    if (row < ConversionName.size()) {
        const int32 conversion = int32(row) + kAutomaticConversion;
        ChangePreferences([&](Preferences& live) { live.conversion = conversion; });
        fStyles->SetEnabled(conversion < 0);
    } else if (lineType != std::end(kLineTypes)) {
        // The position in kLineTypes is the LineType value, so the table must keep that order.
        ChangePreferences([&](Preferences& live) { live.line_type = int32(lineType - kLineTypes); });
    } else if (message->what == kStylesMessage) {
        ChangePreferences([&](Preferences& live) { live.use_styles = fStyles->Value() == B_CONTROL_ON; });
    }
}
