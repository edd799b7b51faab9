/*
 * Runs the importer on the bytes of a Word file, reads the stream it writes back into a document,
 * and turns parts of that document into strings or Looks that a test can compare. The constructor
 * throws when the import fails, so the other methods can count on a loaded fDoc. A question about
 * a place first finds the run there and, for LooksAt, follows its style by name through the style
 * table. Offsets are bytes in the UTF-8 text of the body.
 */
#include "Imported.h"

#include "kit/doc/TranslatorPart_Table.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Streams.h"
#include "tests/support/Translation.h"

namespace {

// The style's attributes and then its properties, as DumpStream shows them.
std::string Describe(const TTranslatorStyle* style)
{
    if (!style)
        return "none";
    TTranslatorStyle copy(*style);
    return DumpStream(Written([&](TBlockStreamWriter& writer) {
        copy.StyleDataTable().Write(writer);
        for (int32 i = 0; i < copy.CountProperties(); i++)
            InChunk(writer, int32(copy.GetProperty(i)->Kind()), [&] { copy.GetProperty(i)->Write(writer); });
    }));
}

template <typename StylePtr>
const TTranslatorStyle* RunAt(const TTranslatorPart_WP& part, StylePtr stylePtr, int32 offset)
{
    // A run holds its begin but not its end: with runs 0 to 5 and 5 to 6, offset 5 is in the
    // second. A null style means that no runs are left, and is what an offset past the last one
    // gets.
    for (int32 run = 0, begin = 0, end = 0;; run++) {
        const TTranslatorStyle* style = (part.*stylePtr)(run, &begin, &end);
        if (!style || (begin <= offset && offset < end))
            return style;
    }
}

std::string OutlineTable(const TTranslatorPart_Table& table)
{
    std::string text;
    for (int32 row = 0; row < table.Rows(); row++) {
        text += row > 0 ? ";" : "";
        for (int32 cell = 0; cell < table.RowPtr(row)->Cells(); cell++)
            text += (cell > 0 ? "|" : "") + Outline(table.RowPtr(row)->CellPtr(cell)->Text());
    }
    return "[" + text + "]";
}

}  // namespace

Imported::Imported(std::string_view file)
{
    const Translated stream = Convert(AddOn("DocPorter"), 'MSWD', file, 'WORD');
    OpenedStream opened(stream.output);
    if (stream.status != B_OK || fDoc.Read(opened.reader) != B_OK)
        throw std::runtime_error("the import gave status " + std::to_string(stream.status));
}

const TTranslatorPart_WP& Imported::Body() const
{
    return dynamic_cast<const TTranslatorPart_WP&>(*Sheet().MainPartPtr());
}

std::string Imported::CharacterStyleAt(int32 offset) const
{
    return Describe(RunAt(Body(), &TTranslatorPart_WP::CharacterStylePtr, offset));
}

std::string Imported::ParagraphStyleAt(int32 offset) const
{
    return Describe(RunAt(Body(), &TTranslatorPart_WP::ParagraphStylePtr, offset));
}

std::string Imported::NamedStyle(std::string_view name) const
{
    return Describe(StyleNamed(name));
}

const TTranslatorStyle* Imported::StyleNamed(std::string_view name) const
{
    // The null after the last style ends the loop and is also the answer for an unknown name. A
    // style without a name is passed over.
    for (int32 i = 0;; i++) {
        const TTranslatorStyle* style = fDoc.StylesTable()[i];
        if (std::string_view own; !style || (style->GetStyleName(own) && own == name))
            return style;
    }
}

// A style, then the one that it applies, then the bases of that one; a chain that loops is cut short.
std::vector<const TTranslatorStyle*> Imported::Chain(const TTranslatorStyle* style) const
{
    constexpr size_t kLongest = 16;
    std::vector<const TTranslatorStyle*> chain;
    std::string_view name;
    // From here on the bases are those of the applied style, not of this one. If the table lacks
    // the applied name, the chain ends with this single entry.
    if (style && style->GetApplyStyleName(name)) {
        chain.push_back(style);
        style = StyleNamed(name);
    }
    // Two styles based on each other stop at 16 entries. The repeats change nothing for LooksAt,
    // which takes the first answer it meets.
    for (; style && chain.size() < kLongest;
         style = style->GetBaseStyleName(name) ? StyleNamed(name) : nullptr)
        chain.push_back(style);
    return chain;
}

Looks Imported::LooksAt(int32 offset) const
{
    std::vector<const TTranslatorStyle*> chain =
        Chain(RunAt(Body(), &TTranslatorPart_WP::CharacterStylePtr, offset));
    const std::vector<const TTranslatorStyle*> paragraph =
        Chain(RunAt(Body(), &TTranslatorPart_WP::ParagraphStylePtr, offset));
    chain.insert(chain.end(), paragraph.begin(), paragraph.end());

    Looks looks;
    for (const TTranslatorStyle* style : paragraph) {
        if (style->GetParagraphAlignment(looks.alignment))
            break;
    }
    // Each face is looked up by itself, nearest style first, and the first style whose mask covers
    // it decides, even by turning it off. A run that masks bold but leaves it out of on is thus
    // not bold under a bold paragraph style, while italic is still sought further along.
    for (const int32 face : {kBoldFace, kItalicFace, kUnderlineFace}) {
        for (const TTranslatorStyle* style : chain) {
            if (int32 on = 0, mask = 0; style->GetTextFace(on, mask) && (mask & face) != 0) {
                looks.faces |= on & face;
                break;
            }
        }
    }
    return looks;
}

std::string WordFixture(std::string_view name)
{
    return ReadFile(SourcePath("tests/fixtures/word") / name);
}

std::string Outline(const TTranslatorPart* part)
{
    if (!part)
        return "none";
    if (const auto* table = dynamic_cast<const TTranslatorPart_Table*>(part))
        return OutlineTable(*table);

    const auto& story = dynamic_cast<const TTranslatorPart_WP&>(*part);
    std::string text(story.Text());
    // Goes from last to first because a replacement changes the length of the text: with a note at
    // 1 and a table at 2, replacing the note first would move the table away from its offset.
    for (int32 i = story.SpecialCharacters(); i-- > 0;) {
        const TSpecialCharacter& special = *story.SpecialCharacter(i);
        const auto* note = dynamic_cast<const TSpecialCharacter_Footnote*>(&special);
        // A space after "{end:" in an outline comes from the note's own text. The cast to a
        // reference throws for a special character that is neither a note nor a frame.
        text.replace(special.Offset(), 1,
                     note ? (note->IsEndnote() ? "{end:" : "{") + Outline(note->ContentPart()) + "}"
                          : Outline(dynamic_cast<const TSpecialCharacter_Frame&>(special).FramePart()));
    }
    return text;
}

std::string ImportedText(const WordFile& file)
{
    return Outline(&Imported(file).Body());
}
