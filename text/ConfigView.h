#pragma once

#include "kit/shell/CreditsView.h"
#include "platform/interface/CheckBox.h"
#include "platform/interface/MenuField.h"
#include "text/Preferences.h"

// The field that offers the character sets, just wide enough for the longest of their names.
class CharacterSetPopup : public BMenuField {
public:
    // Fills the menu and marks the conversion of the live settings.
    explicit CharacterSetPopup(std::unique_ptr<BMenu> menu);
};

// The text translator's settings view. It starts out showing `settings`, and writes each change to the live
// settings at once.
class ConfigView : public CreditsView {
public:
    ConfigView(std::string_view name, const Preferences& settings);

    void AttachedToWindow() override;
    void MessageReceived(BMessage* message) override;

private:
    CharacterSetPopup* fCharacterSet;
    BMenuField* fLineType;
    BCheckBox* fStyles;
};
