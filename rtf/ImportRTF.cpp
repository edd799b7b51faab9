#include "rtf/ImportRTF.h"

#include "platform/interface/Alert.h"
#include "platform/support/TextEncoding.h"
#include "platform/translation/TranslationUtils.h"
#include "rtf/StatusRTF.h"

#include <algorithm>
#include <utility>

namespace {

// A brace is one byte and a saved state about a hundred. Groups deeper than this are only counted, and share
// the state of the group around them.
constexpr size_t kMaxSavedGroups = 10000;

// A picture's few bytes can take long to decode, and the document has no place for the result. So only a few
// small ones are tried.
constexpr int32 kMaxPicturesTried = 4;
constexpr size_t kMaxPictureBytes = 16384;
constexpr int64 kMaxPicturePixels = int64(128) * 128;

// A Macintosh picture file starts with a header that RTF leaves out.
constexpr size_t kMacPictureHeaderSize = 512;

constexpr std::string_view kDocumentStart = "{\\rtf";

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

TImportRTF::TImportRTF(BPositionIO& input, TBlockStreamWriter& writer)
    : fInput(input), fWriter(writer), fStyles(fDoc.StylesTable(), fFonts, fColors), fMain(fDoc, fStyles)
{
    fState.part = &fMain;
}

status_t TImportRTF::DoTranslate()
{
    std::string source;
    if (const status_t status = fInput.ReadAll(source); status != B_OK)
        return status;

    for (fScanner = TScannerRTF(source); !fScanner.AtEnd() && fDocumentGroup != DocumentGroup::Closed;) {
        if (const status_t status = parseNext(); status != B_OK)
            return status;
        // The last paragraph takes the properties in force at the end of the document, not those after it.
        if (fDocumentGroup != DocumentGroup::Closed)
            fState.part->SetFormat(fState.format);
    }
    // What follows the document is not read. Only its braces count, in whether those of the file match.
    if (fStrayClosingBrace || !fGroups.empty() || !fScanner.SkipRest()) {
        BAlert("Bad RTF Alert",
               "This file contains improper RTF (unmatched braces). Will attempt to open anyway.", "OK",
               B_WARNING_ALERT)
            .Go();
    }
    return WriteDocument();
}

status_t TImportRTF::parseNext()
{
    switch (fScanner.Peek()) {
    case '\\': fScanner.Skip(); return parseKeyword();
    case '{':
        if (fGroups.empty() && fDocumentGroup == DocumentGroup::NotOpened && fScanner.LooksAt(kDocumentStart))
            fDocumentGroup = DocumentGroup::Open;
        pushState();
        break;
    case '}':
        if (popState() != B_OK)
            fStrayClosingBrace = true;
        else if (fGroups.empty() && fDocumentGroup == DocumentGroup::Open)
            fDocumentGroup = DocumentGroup::Closed;
        break;
    case '\n':
    case '\r': break;
    default:
        if (fState.destination == DestState::Picture)
            return loadHexBuffer(false);
        if (std::exchange(fState.internal, InternalState::Normal) == InternalState::HexBytePending)
            return loadHexBuffer(true);
        return loadAndHandleBuffer();
    }
    fScanner.Skip();
    return B_OK;
}

status_t TImportRTF::WriteDocument()
{
    auto sheet = std::make_unique<TTranslatorSheet>();
    sheet->SetMainPart(fMain.TakePart());
    if (fHeader)
        sheet->SetHeaderPart(fHeader->TakePart());
    if (fFooter)
        sheet->SetFooterPart(fFooter->TakePart());
    fDoc.AddSheet(std::move(sheet));
    return fDoc.Write(fWriter);
}

void TImportRTF::pushState()
{
    if (fGroups.size() < kMaxSavedGroups)
        fGroups.push_back(fState);
    else
        fUnsavedGroups++;
    fState.internal = InternalState::Normal;
}

status_t TImportRTF::popState()
{
    if (fGroups.empty())
        return kNoGroupToClose;
    if (fUnsavedGroups > 0) {
        fUnsavedGroups--;
        return B_OK;
    }

    TSaveProp& outer = fGroups.back();
    if (outer.destination != fState.destination)
        endGroupAction(fState.destination);
    if (outer.part != fState.part)
        fState.part->CloseRuns();
    fState = std::move(outer);
    fGroups.pop_back();
    return B_OK;
}

void TImportRTF::endGroupAction(DestState closing)
{
    if (closing == DestState::Shape)
        fInShape = false;
}

void TImportRTF::changeDest(DestState destination)
{
    // The pictures of a shape lie in groups that are skipped.
    if (IsSkipping() && destination != DestState::Picture)
        return;

    switch (destination) {
    case DestState::Header: EnterPagePart(fHeader, destination); return;
    case DestState::Footer: EnterPagePart(fFooter, destination); return;
    case DestState::Field: fInPageField = false; [[fallthrough]];
    case DestState::FieldInstruction:
    case DestState::FieldResult: fState.fieldDestination = destination; return;
    case DestState::Picture: fPicture = {}; break;
    case DestState::Shape:
        fInShape = true;
        fShapePictureDone = false;
        break;
    default: break;
    }
    fState.destination = destination;
}

// A sheet has one header and one footer: the first of each.
void TImportRTF::EnterPagePart(std::optional<TPartBuilderRTF>& part, DestState destination)
{
    if (part) {
        fState.destination = DestState::Skip;
        return;
    }
    fState.part->Pause();
    fState.part = &part.emplace(fDoc, fStyles);
    fState.destination = destination;
}

status_t TImportRTF::parseKeyword()
{
    const std::optional<TControlWord> word = fScanner.ReadControlWord();
    return word ? translateKeyword(*word) : kEndInsideControlWord;
}

status_t TImportRTF::translateKeyword(const TControlWord& word)
{
    const bool skipIfUnknown = std::exchange(fSkipIfUnknown, false);
    const TSymbolRTF* symbol = FindSymbol(word.name);
    if (!symbol) {
        if (skipIfUnknown)
            fState.destination = DestState::Skip;
        return B_OK;
    }

    const int32 index = symbol->index;
    const int32 value = word.parameter && !symbol->useDefault ? *word.parameter : symbol->defaultValue;
    switch (symbol->kind) {
    case SymbolKind::Character: return InsertCharacter(char16_t(index));
    case SymbolKind::Destination:
        changeDest(DestState(index));
        return DestState(index) == DestState::Section ? InsertCharacter(TTranslatorPart_WP::kParagraphEnd)
                                                      : B_OK;
    case SymbolKind::Property: applyPropChange(index, value); return B_OK;
    case SymbolKind::FontTable: return applyFontTableChange(FontEntry(index), value);
    case SymbolKind::ColorTable: applyColorTableChange(ColorEntry(index), value); return B_OK;
    case SymbolKind::Face: applyFaceChange(index, value != 0); return B_OK;
    case SymbolKind::Special:
        return parseSpecialKeyword(SpecialAction(index), word.parameter.has_value(), value);
    case SymbolKind::Picture: applyPictData(PictureEntry(index), value); return B_OK;
    case SymbolKind::Tab: applyTabData(TabEntry(index), value); return B_OK;
    case SymbolKind::Ignored: return B_OK;
    }
    return kBadTableEntry;
}

status_t TImportRTF::parseSpecialKeyword(SpecialAction action, bool hasParameter, int32 value)
{
    // Binary data may hold braces, so it has to be taken as such even where it is skipped.
    if (IsSkipping() && action != SpecialAction::Binary)
        return B_OK;

    switch (action) {
    case SpecialAction::Binary:
        fState.internal = InternalState::Normal;
        fText = fScanner.ReadBinary();
        return parseBuffer();
    case SpecialAction::HexByte: fState.internal = InternalState::HexBytePending; break;
    case SpecialAction::SkipIfUnknown: fSkipIfUnknown = true; break;
    case SpecialAction::Font:
        if (fState.destination == DestState::FontTable)
            return applyFontTableChange(FontEntry::Number, value);
        applyPropChange(PropertyRow(&char_prop::font), value);
        break;
    case SpecialAction::Stamp:
    case SpecialAction::PageBreak: return AddSpecialCharacter(action);
    case SpecialAction::CharacterSet: fCharSet = value; break;
    case SpecialAction::CodePage: fCodePage = value; break;
    case SpecialAction::Unicode:
        if (!hasParameter)
            break;
        fState.internal = InternalState::Normal;
        fScanner.SkipReplacement(fState.format.character.unicodeSkip);
        return InsertUnicode(char16_t(value));
    }
    return B_OK;
}

void TImportRTF::applyPropChange(int32 row, int32 value)
{
    if (IsSkipping())
        return;
    std::visit(Overloaded{
                   [&](int32 char_prop::*field) { fState.format.character.*field = value; },
                   [&](int32 para_prop::*field) { fState.format.paragraph.*field = value; },
                   [&](int32 sect_prop::*field) { fState.section.*field = value; },
                   [&](int32 doc_prop::*field) { fDocument.*field = value; },
                   [&](PropertyReset reset) { parseSpecialProperty(reset); },
               },
               RTFPropertyTable[row]);

    // Text that names no font is in the default one, whether or not a \plain comes first.
    if (row == PropertyRow(&doc_prop::defaultFont))
        fState.format.character.font = value;
}

void TImportRTF::parseSpecialProperty(PropertyReset reset)
{
    switch (reset) {
    case PropertyReset::Character: setCharPropToDefaults(); break;
    case PropertyReset::Paragraph: setParaPropToDefaults(); break;
    case PropertyReset::Section: setSectionPropToDefaults(); break;
    }
}

void TImportRTF::setCharPropToDefaults()
{
    fState.format.character = {.font = fDocument.defaultFont, .language = fDocument.language};
}

void TImportRTF::setParaPropToDefaults()
{
    fState.format.paragraph = {};
    fState.format.tabs.reset();
    fTabKind = kTabKindLeft;
    fTabLeader = kNoLeader;
}

void TImportRTF::setSectionPropToDefaults()
{
    fState.section = {};
}

void TImportRTF::applyFaceChange(int32 bits, bool on)
{
    if (IsSkipping())
        return;
    int32& face = fState.format.character.face;
    face = (on ? face | bits : face & ~bits) & ~kPlainFace;
    if (face == 0)
        face = kPlainFace;
}

status_t TImportRTF::applyFontTableChange(FontEntry entry, int32 value)
{
    switch (entry) {
    case FontEntry::Number: fFonts.SetCurrFontNum(value); break;
    case FontEntry::Family: fFonts.SetCurrFontFamily(value); break;
    case FontEntry::CharSet: fFonts.SetCurrCharSet(value); break;
    case FontEntry::Text:
        const size_t end = fText.find(';');
        if (end != 0)
            fFonts.SetCurrFontName(std::string_view(fText).substr(0, end));
        if (end != fText.npos) {
            // The font's character set may be new.
            fLastConversion.reset();
            return fFonts.AddCurrFont();
        }
    }
    return B_OK;
}

void TImportRTF::applyColorTableChange(ColorEntry entry, int32 value)
{
    switch (entry) {
    case ColorEntry::Red: fColors.SetRed(value); break;
    case ColorEntry::Green: fColors.SetGreen(value); break;
    case ColorEntry::Blue: fColors.SetBlue(value); break;
    case ColorEntry::Text:
        for (auto count = std::ranges::count(fText, ';'); count > 0; count--)
            fColors.AddCurrColor();
    }
}

void TImportRTF::applyPictData(PictureEntry entry, int32 value)
{
    switch (entry) {
    case PictureEntry::Type: fPicture.type = value; break;
    case PictureEntry::Width: fPicture.width = value; break;
    case PictureEntry::Height: fPicture.height = value; break;
    }
}

void TImportRTF::applyTabData(TabEntry entry, int32 value)
{
    switch (entry) {
    case TabEntry::Kind: fTabKind = value; break;
    case TabEntry::Leader: fTabLeader = value; break;
    case TabEntry::Position:
        // The old table may still be that of an outer group or of the open run.
        auto tabs = std::make_shared<TTabTable>(fState.format.tabs ? *fState.format.tabs : TTabTable());
        tabs->AddRTFTab(std::exchange(fTabKind, kTabKindLeft), std::exchange(fTabLeader, kNoLeader), value);
        fState.format.tabs = std::move(tabs);
    }
}

status_t TImportRTF::loadAndHandleBuffer()
{
    fScanner.ReadText(fText);
    return parseBuffer();
}

status_t TImportRTF::loadHexBuffer(bool isEscape)
{
    fScanner.ReadHex(fText, isEscape ? 1 : SIZE_MAX);
    return parseBuffer();
}

status_t TImportRTF::InsertCharacter(char16_t character)
{
    if (fState.internal != InternalState::Normal)
        return kUnusableInput;
    if (character > INT8_MAX)
        return InsertUnicode(character);
    // As 8-bit text, for an escaped brace or backslash may be the second byte of a character.
    fText.assign(1, char(character));
    return parseBuffer();
}

// Dates, times and page numbers are worked out when a page is shown, so the file has no text for them.
status_t TImportRTF::AddSpecialCharacter(SpecialAction point)
{
    return point == SpecialAction::PageBreak ? InsertCharacter(TTranslatorPart_WP::kPageBreak) : B_OK;
}

status_t TImportRTF::InsertUnicode(char16_t unit)
{
    // In these tables half of a unit could pass for the ';' that ends an entry.
    if (fState.destination == DestState::FontTable || fState.destination == DestState::ColorTable)
        return B_OK;
    fText = {char(unit >> 8), char(unit)};
    return parseBuffer(true);
}

// Sends the contents of fText where the destinations say.
status_t TImportRTF::parseBuffer(bool isUnicode)
{
    if (fText.empty() || IsSkipping())
        return B_OK;
    if (fState.fieldDestination == DestState::FieldInstruction)
        parseFieldInst();
    const bool isShown = fState.fieldDestination == DestState::NoField
                         || (fState.fieldDestination == DestState::FieldResult && !fInPageField);
    if (!isShown)
        return B_OK;

    switch (fState.destination) {
    case DestState::Normal:
    case DestState::Header:
    case DestState::Footer:
    case DestState::Section:
        fState.part->addToMimeBuffer(fText, isUnicode ? B_UNICODE_CONVERSION : CurrentConversion());
        break;
    case DestState::FontTable: return applyFontTableChange(FontEntry::Text, 0);
    case DestState::ColorTable: applyColorTableChange(ColorEntry::Text, 0); break;
    case DestState::Picture: convertToBitmap(); break;
    default: break;
    }
    return B_OK;
}

void TImportRTF::parseFieldInst()
{
    std::string_view word = fText;
    word.remove_prefix(std::min(word.find_first_not_of(' '), word.size()));
    word = word.substr(0, word.find(' '));

    if (word == "PAGE" || word == "page") {
        fInPageField = true;
    } else if (word.starts_with("=(") || word.starts_with("if")) {
        // Formulas and conditions hold further fields, whose results are operands and not text.
        fState.destination = DestState::Skip;
        if (!fGroups.empty() && fGroups.back().fieldDestination == DestState::FieldInstruction)
            fGroups.back().destination = DestState::Skip;
    }
}

int32 TImportRTF::CurrentConversion()
{
    const ConversionInputs inputs = {fState.format.character.font, fDocument.language, fCharSet, fCodePage};
    if (!fLastConversion || fLastConversion->first != inputs) {
        fLastConversion.emplace(inputs, ChooseConversion({fFonts.GetRTFFontCharSet(inputs.font),
                                                          inputs.language, inputs.charSet, inputs.codePage}));
    }
    return fLastConversion->second;
}

// A shape offers its picture in several formats; the first that can be decoded is the one.
void TImportRTF::convertToBitmap()
{
    if ((fInShape && fShapePictureDone) || fPicturesTried == kMaxPicturesTried
        || fText.size() > kMaxPictureBytes)
        return;
    fPicturesTried++;
    if (fPicture.type == kPictureMac)
        fText.insert(0, kMacPictureHeaderSize, '\0');
    BMemoryIO data(AsBytes(fText));
    if (BTranslationUtils::GetBitmap(&data, kMaxPicturePixels))
        fShapePictureDone = true;
}
