/*
 * Builds documents in memory, writes them to a block stream, reads them back and compares the
 * stream's text dump and the objects that come out. The input is either a stream given in
 * notation, for the forms a reader may meet, or parts put together through the setters. The first
 * write closes the document's style sheet, which several tests depend on, so the order of adding
 * and writing matters. The last tests catch the progress messages a document sends while it writes
 * and when it goes away.
 */
#include "kit/doc/TranslatorDoc.h"
#include "kit/doc/TranslatorPart_SS.h"
#include "kit/doc/TranslatorPart_Table.h"
#include "kit/doc/TranslatorPart_WP.h"
#include "kit/stream/BlockStreamReader.h"
#include "kit/stream/BlockStreamWriter.h"
#include "platform/app/Invoker.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

#include <span>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsSupersetOf;

namespace {

// The stream must be created before the document writes into it. Its kind is fixed at kWordKind,
// so a stream to be compared byte for byte has to be built with that kind too. The text is copied
// out because the buffer goes away with the local stream.
std::string Written(TTranslatorDoc& doc)
{
    BMallocIO stream;
    TBlockStreamWriter writer(stream);
    writer.CreateStream(kSuiteGroup, kWordKind);
    EXPECT_EQ(doc.Write(writer), B_OK);
    return std::string(AsText(stream.Buffer()));
}

// Returns the status of the document's Read alone; a stream that cannot be opened fails the test,
// but reading still goes on.
status_t ReadInto(TTranslatorDoc& doc, std::string_view stream)
{
    BMemoryIO input(AsBytes(stream));
    TBlockStreamReader reader(input);
    EXPECT_EQ(reader.OpenStream(), B_OK);
    return doc.Read(reader);
}

// The sheets and names of a stream, without the style sheet and the counts before them.
std::string Contents(std::string_view stream)
{
    const std::string dump = DumpStream(stream);
    // A search that finds nothing gives npos, the largest value, so size() wins when there are
    // neither sheets nor names, and the result is empty.
    return dump.substr(std::min({dump.find(".sht{"), dump.find(".nam{"), dump.size()}));
}

std::string Rewritten(std::string_view notation)
{
    TTranslatorDoc doc;
    EXPECT_EQ(ReadInto(doc, BuildStream(kWordKind, notation)), B_OK);
    return Contents(Written(doc));
}

// The document takes the sheet over, so the result is looked up again as its last one. The main
// part may be null, which makes a sheet without one.
TTranslatorSheet& AddSheet(TTranslatorDoc& doc, std::unique_ptr<TTranslatorPart> main)
{
    auto sheet = std::make_unique<TTranslatorSheet>();
    sheet->SetMainPart(std::move(main));
    doc.AddSheet(std::move(sheet));
    return *doc.SheetPtr(doc.Sheets() - 1);
}

std::unique_ptr<TTranslatorPart_WP> TextPart(TTranslatorDoc& doc, std::string_view text)
{
    auto part = std::make_unique<TTranslatorPart_WP>(doc);
    part->AddText(text);
    return part;
}

std::unique_ptr<TTranslatorStyle> NamedStyle(std::string_view name)
{
    auto style = std::make_unique<TTranslatorStyle>();
    style->SetStyleName(name);
    return style;
}

// A null style gives the word none, so that a missing style shows up as a mismatch and not as a
// crash.
std::string_view NameOf(const TTranslatorStyle* style)
{
    std::string_view name = "none";
    if (style)
        style->GetStyleName(name);
    return name;
}

TTranslatorCell_SS CellAt(int32 row, int32 column)
{
    TTranslatorCell_SS cell;
    cell.SetCellID(row, column);
    return cell;
}

// Writes the document, expects those contents, and reads the stream into `copy`.
void ExpectWrittenAs(TTranslatorDoc& doc, std::string_view contents, TTranslatorDoc& copy)
{
    const std::string stream = Written(doc);
    EXPECT_EQ(Contents(stream), contents);
    ASSERT_EQ(ReadInto(copy, stream), B_OK);
}

// Keeps each message as "start-end" or as "label|percentage".
class ProgressLog : public BInvoker {
public:
    // The document reaches the invoker through the raw pointer in the extension message, so the
    // log must outlive the document. That is why the tests declare the log first.
    ProgressLog() : BInvoker(BMessage('prog')) { extension.AddPointer("progress_invoker", this); }

    status_t Invoke(BMessage* message) override
    {
        const auto number = [&](std::string_view name) {
            char text[32] = "";
            if (float value = 0; message->FindFloat(name, &value) == B_OK)
                std::snprintf(text, sizeof(text), "%.4g", value);
            return std::string(text);
        };
        std::string label;
        message->FindString("label", &label);
        EXPECT_THAT(message->what, testing::AnyOf('prog', 'RANG'));
        lines.push_back(message->what == 'RANG' ? number("start") + "-" + number("end")
                                                : label + "|" + number("percentage"));
        return B_OK;
    }

    BMessage extension;
    std::vector<std::string> lines;
};

}  // namespace

TEST(Document, EveryKindOfPartSpecialCharacterAndCellSurvivesAReadAndAWrite)
{
    // The text is 11 bytes: é takes 2, the carriage return 1, the question marks 7 and the line
    // feed 1. Offsets count bytes, so the special characters sit at 3 to 9 and the runs end at 11.
    // The carriage return survives because text from a stream is taken as it is, whereas AddText
    // would put a question mark in its place.
    const std::string stream = BuildStream(kWordKind, R"(
        .sty{prpA{arr#=1 TSiz{valu=9f}} styA{arr#=1 styl{name="Small" prIA{arr#=1 indx=0}}}} .asi=1 arr#=2
        .sht{kind=WORD name="Letter"
            main{kind=WORD text=r"é\x0D???????\n" col#=2
                pRns{arr#=1 sRun{rbeg=0 rend=11 styI=0}}
                cRns{arr#=2 sRun{rbeg=0 rend=2 styI=0} sRun{rbeg=2 rend=11}}
                misc{kind=scFR indx=3 fram{kind=TBLE
                    part{kind=TBLE tknd=MSWD col#=3 row#=1 tbdr=1 tspc=4 tpad=5 styI=0 twd%=80 tht#=30
                        row {arr#=2
                            cell{row#=2 col#=2 cwd#=300 cht%=20 styI=0 cPos=(1,2)
                                kind=WORD part{kind=WORD text=r"cell" col#=1}}
                            cell{row#=1 col#=1 cwd%=50 cht#=7}}}
                    styl{name="Own" prpA{arr#=0}}}}
                misc{kind=scFN indx=4 auto=false endN=true mark="*" part{kind=WORD text=r"note" col#=1}}
                misc{kind=scHR indx=5}
                misc{kind=scBR indx=6 valu=77}
                misc{kind=scPG indx=7 text="12"}
                misc{kind=scFM indx=8 spfm="=1+1" spfs="2"}
                misc{kind=sc?? indx=9 text="x"}}
            head{kind=WORD text=r"top" col#=1}
            foot{kind=TBLE tknd=HTML col#=0 row#=0 tbdr=0 tspc=2 tpad=1 twd#=400}
            marg=(1,2,3,4) page=false}
        .sht{kind=SPRD main{kind=SPRD styI=0
            colI{indx=-1 valu=60f styI=0} colI{indx=2 valu=90f} rowI{indx=-1 valu=16f} rowI{indx=1 valu=20f styI=0}
            dspF{dGrd=false dLck=true dFrm=true dCol=false dRow=true dCir=false dZer=false}
            data{sRow=1 sCol=0 eRow=4 eCol=2
                rDat{.row=1 cell{.col=0 cTxt="a" styI=0} cell{kind=Dbl# .col=2 cTxt="1.5" valu=1.5}}
                rDat{.row=4 cell{kind=Fmla .col=1 cFml="=C2" cRES{kind=Strn .col=1 cTxt="r" valu=2.0}}}}}}
        .nam{name="Total" text="=A1"})");

    TTranslatorDoc doc;
    ASSERT_EQ(ReadInto(doc, stream), B_OK);
    const std::string written = Written(doc);
    // The dumps are compared first because their difference can be read; the bytes then catch a
    // block whose kind changed while its dump stayed the same.
    EXPECT_EQ(DumpStream(written), DumpStream(stream));
    EXPECT_TRUE(written == stream) << "a block has another kind";

    const auto& text = dynamic_cast<const TTranslatorPart_WP&>(*doc.SheetPtr(0)->MainPartPtr());
    EXPECT_EQ(dynamic_cast<const TSpecialCharacter_Break&>(*text.SpecialCharacter(3)).BreakKind(), 77);
    const auto& sheet = dynamic_cast<const TTranslatorPart_SS&>(*doc.SheetPtr(1)->MainPartPtr());
    // The formula cell has no value of its own and answers with its result's. The result was
    // stored without a row and takes row 4 from the formula.
    EXPECT_EQ(sheet.CellPtr(2)->GetValue(), 2.0);
    EXPECT_EQ(sheet.CellPtr(2)->Result()->Row(), 4);
}

TEST(Document, WritesSheetsAndNamesAsAnImporterBuildsThem)
{
    TTranslatorDoc doc;
    // Without a main part the sheet is written as kind WORD, despite the kind set here.
    AddSheet(doc, nullptr).SetSheetKind(kTableKind);
    TTranslatorSheet& sheet = AddSheet(doc, TextPart(doc, "body"));
    sheet.SetHeaderPart(std::make_unique<TTranslatorPart_Table>(doc));
    sheet.HeaderPartPtr()->AddAttachment(std::make_unique<TAttachment>());
    sheet.SetFooterPart(std::make_unique<TTranslatorPart_WP>(doc));
    sheet.SetSheetName("One");
    sheet.SetMargins({1, 2, 3, 4});
    sheet.SetShowPaginated(true);
    EXPECT_EQ(sheet.SheetKind(), kWordKind);
    EXPECT_NE(sheet.HeaderPartPtr()->AttachmentPtr(0), nullptr);
    // There are only two sheets. The index is kept as given through the stream, and SheetPtr
    // answers null for it.
    doc.SetActiveSheetIndex(7);
    TNamedReference name;
    name.SetName("Bare");
    doc.AddNamedReference(name);

    TTranslatorDoc copy;
    ExpectWrittenAs(doc,
                    R"(.sht{kind=WORD} .sht{kind=WORD name="One" main{kind=WORD text="body" col#=1} )"
                    R"(head{kind=TBLE atch{kind=????} tknd=HTML col#=0 row#=0 tbdr=0 tspc=2 tpad=1} )"
                    R"(foot{kind=WORD col#=1} marg=(1,2,3,4) page=true} .nam{name="Bare" text=""})",
                    copy);
    EXPECT_EQ(copy.ActiveSheetIndex(), 7);
    EXPECT_EQ(copy.SheetPtr(7), nullptr);
    // A setting that was never made is not written and reads back as absent, not as false.
    EXPECT_EQ(copy.SheetPtr(0)->GetShowPaginated(), std::nullopt);
    EXPECT_EQ(copy.SheetPtr(1)->GetMargins(), BRect(1, 2, 3, 4));
    EXPECT_EQ(copy.SheetPtr(1)->HeaderPartPtr()->Attachments(), 0);
    ASSERT_EQ(copy.NamedReferences(), 1);
    EXPECT_EQ(copy.NamedReferencePtr(0)->Description(), "");
}

TEST(Document, ReplacesAForeignControlCharacterWhereverItLies)
{
    const struct {
        char stored;
        char kept;
    } cases[] = {
        {'\0', '?'},  {'\x01', '\x01'}, {'\x02', '?'}, {'\t', '\t'}, {'\n', '\n'},     {'\x0B', '?'},
        {'\f', '\f'}, {'\r', '?'},      {'\x1F', '?'}, {' ', ' '},   {'\x7F', '\x7F'}, {'\x80', '\x80'},
    };
    TTranslatorDoc doc;
    for (const auto& [stored, kept] : cases) {
        // Each position in each length up to 20 is tried, so that a scan taking several bytes at a
        // time would be tested both in its blocks and in the bytes left over.
        for (size_t length = 1; length <= 20; length++) {
            for (size_t at = 0; at < length; at++) {
                std::string text(length, 'x');
                text[at] = stored;
                auto part = TextPart(doc, text);
                text[at] = kept;
                ASSERT_EQ(part->Text(), text) << int(stored) << " at " << at << " of " << length;
            }
        }
    }
}

TEST(Document, ARunKeepsTheStyleThatAWrittenSheetCannotTake)
{
    TTranslatorDoc doc;
    auto owned = TextPart(doc, "ab");
    TTranslatorPart_WP& part = *owned;
    AddSheet(doc, std::move(owned));
    // Writing closes the style sheet, so the runs below cannot register their styles and must hold
    // on to them themselves.
    Written(doc);

    part.AddCharacterStyleRun(0, 1, NamedStyle("Late"));
    part.AddParagraphStyleRun(0, 2, NamedStyle("Later"));
    EXPECT_EQ(doc.StylesTable().CountItems(), 0);
    EXPECT_EQ(NameOf(part.CharacterStylePtr(0)), "Late");
    EXPECT_EQ(NameOf(part.ParagraphStylePtr(0)), "Later");
    EXPECT_EQ(part.CharacterStylePtr(0)->Index(), kNoStyleIndex);
}

TEST(Document, TextIsFilteredAndRunStylesAreRegistered)
{
    TTranslatorDoc doc;
    // The length is given because of the NUL inside: A, carriage return, tab, NUL and the two
    // bytes of é make 6. With the 4 bytes added next the text is 10 long, which is where the runs
    // end.
    auto part = TextPart(doc, std::string_view("A\r\t\0é", 6));
    part->AddText("\x01\f\n\x1F");
    // Styles get their indexes in the order in which they are added, P 0 and C 1. The last run
    // passes P as the sheet already holds it and adds no third style.
    part->AddParagraphStyleRun(0, 10, NamedStyle("P"));
    part->AddCharacterStyleRun(0, 2, NamedStyle("C"));
    part->AddCharacterStyleRun(2, 10, doc.StylesTable()[0]);
    part->SetNumberOfColumns(3);
    EXPECT_EQ(part->TextBlock(1), "\x01\f\n?");
    EXPECT_EQ(part->TextBlock(2), std::nullopt);
    AddSheet(doc, std::move(part));

    TTranslatorDoc copy;
    ExpectWrittenAs(doc,
                    R"(.sht{kind=WORD main{kind=WORD text="A?\t?é\x01\x0C\n?" col#=3 )"
                    R"(pRns{arr#=1 sRun{rbeg=0 rend=10 styI=0}} )"
                    R"(cRns{arr#=2 sRun{rbeg=0 rend=2 styI=1} sRun{rbeg=2 rend=10 styI=0}}}})",
                    copy);
    const auto& text = dynamic_cast<const TTranslatorPart_WP&>(*copy.SheetPtr(0)->MainPartPtr());
    int32 begin = 0;
    int32 end = 0;
    EXPECT_EQ(NameOf(text.CharacterStylePtr(1, &begin, &end)), "P");
    EXPECT_EQ(std::pair(begin, end), std::pair(2, 10));
    EXPECT_EQ(text.NumberOfColumns(), 3);
}

TEST(Document, NotesAndFramesAreAnchoredAtTheEndOfTheText)
{
    TTranslatorDoc doc;
    auto note = std::make_unique<TSpecialCharacter_Footnote>();
    note->SetContentPart(TextPart(doc, "see"));
    note->SetCustomMark("†");
    note->SetAutoNumber(false);
    auto frame = std::make_unique<TSpecialCharacter_Frame>();
    frame->SetFrameStyle(NamedStyle("Box"));
    auto image = std::make_unique<BBitmap>(BRect(0, 0, 1, 0), B_RGB32);
    // The bounds of a BRect include both ends, so 0 to 1 is two pixels of 4 bytes, 8 bytes in all,
    // and byte 5 lies in the second pixel.
    image->Bits()[5] = 200;
    frame->SetFrameImage(std::move(image));
    auto part = std::make_unique<TTranslatorPart_WP>(doc);
    // Each special character adds a question mark to the text as its placeholder and is anchored
    // there. The note gets offset 0, é takes bytes 1 and 2, and the frame gets 3.
    part->AddSpecialCharacter(std::move(note));
    part->AddText("é");
    part->AddSpecialCharacter(std::move(frame));
    AddSheet(doc, std::move(part));

    TTranslatorDoc copy;
    ASSERT_EQ(ReadInto(copy, Written(doc)), B_OK);
    const auto& text = dynamic_cast<const TTranslatorPart_WP&>(*copy.SheetPtr(0)->MainPartPtr());
    EXPECT_EQ(text.Text(), "?é?");
    ASSERT_EQ(text.SpecialCharacters(), 2);
    const auto& readNote = dynamic_cast<const TSpecialCharacter_Footnote&>(*text.SpecialCharacter(0));
    EXPECT_EQ(
        std::tuple(readNote.Offset(), readNote.CustomMark(), readNote.AutoNumber(), readNote.IsEndnote()),
        std::tuple(0, "†", false, false));
    EXPECT_EQ(dynamic_cast<const TTranslatorPart_WP&>(*readNote.ContentPart()).Text(), "see");
    const auto& readFrame = dynamic_cast<const TSpecialCharacter_Frame&>(*text.SpecialCharacter(1));
    EXPECT_EQ(readFrame.Offset(), 3);
    EXPECT_EQ(readFrame.FramePart(), nullptr);
    EXPECT_EQ(NameOf(readFrame.FrameStyle()), "Box");
    EXPECT_THAT(readFrame.FrameImage()->Bits(), ElementsAre(0, 0, 0, 0, 0, 200, 0, 0));
}

TEST(Document, WritesATableAsAnImporterBuildsIt)
{
    TTranslatorDoc doc;
    TTableCell wide;
    // This cell spans two columns and the next one takes one, which makes the col#=3 written for
    // the table. The empty row added later has no cells but still counts in row#=2.
    wide.SetColumnSpan(2);
    wide.SetRowSpan(3);
    // The flag tells a percentage from a plain number: false writes cwd#, true writes cht%.
    wide.SetWidth(300, false);
    wide.SetHeight(20, true);
    wide.SetCellPosition({5, 6});
    wide.SetCellStylePtr(doc.StylesTable().AddStyle(NamedStyle("Cell")));
    wide.SetText(TextPart(doc, "x"));
    TTableRow row;
    row.AddCell(std::move(wide));
    row.AddCell({});
    auto table = std::make_unique<TTranslatorPart_Table>(doc);
    table->AddRow(std::move(row));
    table->AddRow({});
    table->SetTableKind(TTranslatorPart_Table::kWordTable);
    table->SetBorder(1);
    table->SetCellSpacing(4);
    table->SetCellPadding(5);
    table->SetWidth(80, true);
    table->SetHeight(9);
    // The cell's style was added to the document's sheet and is written as an index, while this
    // one belongs to the table and is written whole.
    table->SetTableStylePtr(NamedStyle("Own"));
    AddSheet(doc, std::move(table));

    TTranslatorDoc copy;
    ExpectWrittenAs(
        doc,
        R"(.sht{kind=TBLE main{kind=TBLE tknd=MSWD col#=3 row#=2 tbdr=1 tspc=4 tpad=5 )"
        R"(styl{name="Own" prpA{arr#=0}} twd%=80 tht#=9 row {arr#=2 )"
        R"(cell{row#=3 col#=2 cwd#=300 cht%=20 styI=0 cPos=(5,6) kind=WORD part{kind=WORD text="x" col#=1}} )"
        R"(cell{row#=1 col#=1}} row {arr#=0}}})",
        copy);
    const auto& read = dynamic_cast<const TTranslatorPart_Table&>(*copy.SheetPtr(0)->MainPartPtr());
    EXPECT_EQ(
        std::tuple(read.TableKind(), read.Border(), read.CellSpacing(), read.CellPadding(), read.Height()),
        std::tuple(uint32('MSWD'), 1, 4, 5, 9));
    EXPECT_EQ(read.Width(), TTableSize({80, true}));
    EXPECT_EQ(NameOf(read.TableStylePtr()), "Own");
    const TTableCell& cell = *read.RowPtr(0)->CellPtr(0);
    EXPECT_EQ(std::tuple(cell.RowSpan(), cell.Width(), cell.Height(), cell.GetCellPosition()),
              std::tuple(3, TTableSize{300, false}, TTableSize{20, true}, BPoint(5, 6)));
    EXPECT_EQ(NameOf(cell.CellStylePtr()), "Cell");
    EXPECT_EQ(cell.Text()->Text(), "x");
}

TEST(Document, CellsKeepTheirOrderAndWidenTheRange)
{
    TTranslatorDoc doc;
    auto part = std::make_unique<TTranslatorPart_SS>(doc);
    TTranslatorCell_SS zero = CellAt(5, 2);
    zero.SetValue(0);
    zero.SetKind(kCellDouble);
    part->AddCell(std::move(zero));
    part->AddCell(CellAt(5, 3));
    // Leaves row 5, and the next cell comes back to it. The stream therefore opens a second rDat
    // for row 5, since cells are written in the order they were added.
    part->AddCell(CellAt(3, 7));
    part->AddCell(CellAt(5, 4));
    // The range covers rows 3 to 5 and columns 2 to 7, both ends counted, which makes 3 rows and 6
    // columns.
    EXPECT_EQ(std::pair(part->Rows(), part->Columns()), std::pair(int64(3), int64(6)));
    part->SetDefaultStyle(NamedStyle("Default"));
    part->SetShowLockedCells(false);
    part->SetShowCircularRefs(false);
    AddSheet(doc, std::move(part));

    TTranslatorDoc copy;
    ExpectWrittenAs(
        doc,
        ".sht{kind=SPRD main{kind=SPRD styI=0 colI{indx=-1 valu=72} rowI{indx=-1 valu=16} "
        "dspF{dGrd=true dLck=false dFrm=false dCol=true dRow=true dCir=false dZer=true} "
        "data{sRow=3 sCol=2 eRow=5 eCol=7 rDat{.row=5 cell{kind=Dbl# .col=2 valu=0} cell{.col=3}} "
        "rDat{.row=3 cell{.col=7}} rDat{.row=5 cell{.col=4}}}}}",
        copy);
    const auto& read = dynamic_cast<const TTranslatorPart_SS&>(*copy.SheetPtr(0)->MainPartPtr());
    EXPECT_EQ(read.GetDataRange(), TCellRange({3, 2, 5, 7}));
    EXPECT_EQ(NameOf(read.DefaultStyle()), "Default");
    EXPECT_FALSE(read.ShowLockedCells() || read.ShowCircularRefs());
}

TEST(Document, ACellWritesItsStyleAsTheStyleWouldItself)
{
    TTranslatorDoc doc;
    TTranslatorStyle* shared = doc.StylesTable().AddStyle(NamedStyle("Shared"));
    auto owned = std::make_unique<TTranslatorPart_SS>(doc);
    // The reference is kept because the document takes the part over below, and more cells are
    // added to it after the first write.
    TTranslatorPart_SS& part = *owned;
    part.AddCell(0, 0).SetStylePtr(shared);
    part.AddCell(0, 1).SetStylePtr(NamedStyle("Own"));
    TTranslatorCell_SS formula = CellAt(1, 0);
    formula.SetFormulaText("A1");
    TTranslatorCell_SS result;
    result.SetStylePtr(shared);
    formula.SetResult(std::move(result));
    part.AddCell(std::move(formula));
    AddSheet(doc, std::move(owned));
    const std::string written = Contents(Written(doc));
    const std::string_view firstRows =
        R"(rDat{.row=0 cell{.col=0 styI=0} cell{.col=1 styl{name="Own" prpA{arr#=0}}}} )"
        R"(rDat{.row=1 cell{.col=0 cFml="A1" cRES{.col=0 styI=0}}})";
    EXPECT_THAT(written, testing::HasSubstr(firstRows));

    // A style that reaches the sheet once it is frozen has no index: it is written whole the first time,
    // and as no index from then on.
    TStyleRef late(NamedStyle("Late"));
    EXPECT_EQ(doc.StylesTable().AddStyle(late), kNoStyleIndex);
    // Taken before the move empties the reference; the pointer stays good because the first cell
    // then holds the style.
    TTranslatorStyle* lateStyle = late.Get();
    part.AddCell(2, 0).SetStylePtr(std::move(late));
    part.AddCell(2, 1).SetStylePtr(lateStyle);
    const std::string rewritten = Contents(Written(doc));
    EXPECT_THAT(rewritten, testing::HasSubstr(firstRows));
    EXPECT_THAT(rewritten, testing::HasSubstr(R"(rDat{.row=2 cell{.col=0 styl{name="Late" prIA{arr#=0}}} )"
                                              "cell{.col=1 styI=65535}}"));
}

TEST(Document, ACellKeepsItsOwnStyleThroughMovesUntilItTakesAnother)
{
    TTranslatorDoc doc;
    TTranslatorStyle* shared = doc.StylesTable().AddStyle(NamedStyle("Shared"));
    TTranslatorCell_SS cell;
    cell.SetStylePtr(NamedStyle("Own"));
    cell.SetFormulaText("A1");
    // This move and the one into the part must carry the style along, since nothing else owns it.
    TTranslatorCell_SS moved = std::move(cell);
    EXPECT_EQ(NameOf(moved.StylePtr()), "Own");
    TTranslatorPart_SS part(doc);
    TTranslatorCell_SS& kept = part.AddCell(std::move(moved));
    EXPECT_EQ(NameOf(kept.StylePtr()), "Own");
    // The cell goes from an owned style to one of the sheet's, then to another owned one and at
    // last to none. The formula text must outlast all of these changes.
    kept.SetStylePtr(shared);
    EXPECT_EQ(kept.StylePtr(), shared);
    kept.SetStylePtr(NamedStyle("Another"));
    EXPECT_EQ(NameOf(kept.StylePtr()), "Another");
    kept.SetStylePtr(TStyleRef());
    EXPECT_EQ(kept.StylePtr(), nullptr);
    EXPECT_EQ(kept.FormulaText(), "A1");
}

TEST(Document, ManyCellsStayWhereTheyAreAndSortByPosition)
{
    // Enough cells to fill several blocks of the store, in rows that run backwards, two cells a position.
    constexpr int32 kCells = 5000;
    TTranslatorDoc doc;
    TTranslatorPart_SS part(doc);
    part.AddCell(CellAt(kCells, 0));
    // Taken before the store grows, to show that adding 4999 more cells does not move this one.
    const TTranslatorCell_SS* first = part.CellPtr(0);
    for (int32 i = 1; i < kCells; i++) {
        // Integer division puts cells 1 and 2 both in row 2499, and so on down to 4997 and 4998 in
        // row 1, with 4999 alone in row 0.
        TTranslatorCell_SS cell = CellAt((kCells - i) / 2, 1);
        cell.SetValue(i);
        part.AddCell(std::move(cell));
    }
    ASSERT_EQ(part.Cells(), kCells);
    EXPECT_EQ(part.CellPtr(0), first);
    EXPECT_EQ(part.CellPtr(kCells), nullptr);
    for (int32 i = 1; i < kCells; i++)
        ASSERT_EQ(part.CellPtr(i)->GetValue(), i) << i;
    // Going through them block by block meets each cell once, in order.
    int32 visited = 0;
    part.ForEachCell([&](const TTranslatorCell_SS& cell) { EXPECT_EQ(&cell, part.CellPtr(visited++)); });
    EXPECT_EQ(visited, kCells);

    // Cells of one position must keep the order they were added in, so the sort has to be stable:
    // row 1 gives 4997 before 4998.
    part.SortCells();
    ASSERT_EQ(part.Cells(), kCells);
    std::vector<double> values;
    // Stops short of the last cell, whose row 5000 does not follow the formula below. Sorted cells
    // 1 and 2 are in row 1, cells 3 and 4 in row 2.
    for (int32 i = 0; i + 1 < kCells; i++) {
        const TTranslatorCell_SS& cell = *part.CellPtr(i);
        ASSERT_EQ(cell.Row(), (i + 1) / 2) << i;
        values.push_back(cell.GetValue().value_or(-1));
    }
    EXPECT_EQ(part.CellPtr(kCells - 1)->Row(), kCells);
    // Row 0 holds the last cell alone; every other row its two cells in the order they were added.
    EXPECT_THAT(std::span(values).first(5),
                ElementsAre(kCells - 1, kCells - 3, kCells - 2, kCells - 5, kCells - 4));
    EXPECT_EQ(part.GetDataRange(), TCellRange({0, 0, kCells, 1}));
}

TEST(Document, ReadsCellsInEveryFormThatAStreamMayHold)
{
    TTranslatorDoc doc;
    ASSERT_EQ(ReadInto(doc, BuildStream(kSpreadsheetKind,
                                        R"(.sht{main{kind=SPRD eRow=1 eCol=1 rowI{indx=3} data{rDat{
        cell{cTxt="before any row"} .row=2
        cell{valu=7} cell{valu=0.5f} cell{valu=1.0 valu=true} cell{valu{valu=3}}
        cell{valu=1.0 cRES{valu=8.0}} cell{.col=9 cRES{cell{valu=9.0}}}}}}})")),
              B_OK);
    const auto& part = dynamic_cast<const TTranslatorPart_SS&>(*doc.SheetPtr(0)->MainPartPtr());
    std::vector<std::optional<double>> values(part.Cells());
    for (int32 i = 0; i < part.Cells(); i++)
        values[i] = part.CellPtr(i)->GetValue();
    // Six of the seven cells remain, as the one before any .row is dropped. Integer, float and
    // double blocks all read as values. A boolean after 1.0 takes that value away, a chunk is no
    // value, and a result's 8 goes before the cell's own 1.
    EXPECT_THAT(values, ElementsAre(7, 0.5, std::nullopt, std::nullopt, 8, 9));
    // The stream declares an end at row 1 and column 1; the cells in row 2 and column 9 widen it.
    EXPECT_EQ(part.GetDataRange(), TCellRange({0, 0, 2, 9}));
    EXPECT_EQ(part.RowInfo().GetWidth(3), 72);
}

// A writer that makes a cell of a value from the value alone may leave out the text of such cells, and keeps
// that of text, of a cell of no kind and of a formula's text result.
TEST(Document, LeavesOutTheTextOfValuesOnlyWhereAsked)
{
    const std::string stream =
        BuildStream(kSpreadsheetKind, R"(.sht{main{kind=SPRD eRow=1 eCol=4 data{rDat{ .row=0
        cell{kind=Dbl# cTxt="7.5" valu=7.5} cell{kind=Strn cTxt="words"} cell{cTxt="no kind"}
        cell{kind=Fmla cTxt="3" cFml="=1+2" valu=3.0} cell{kind=Fmla cFml="=A1" cRES{kind=Strn cTxt="result"}}}}}})");
    for (const bool reads : {true, false}) {
        TTranslatorDoc doc;
        doc.SetReadsValueTexts(reads);
        ASSERT_EQ(ReadInto(doc, stream), B_OK);
        const auto& part = dynamic_cast<const TTranslatorPart_SS&>(*doc.SheetPtr(0)->MainPartPtr());
        ASSERT_EQ(part.Cells(), 5);
        const auto text = [&](int32 i) { return part.CellPtr(i)->ValueText(); };
        EXPECT_EQ(text(0), reads ? std::optional<std::string_view>("7.5") : std::nullopt);
        EXPECT_EQ(text(1), "words");
        EXPECT_EQ(text(2), "no kind");
        // A formula with a numeric value loses only the text of that value; the formula and the
        // number stay.
        EXPECT_EQ(text(3), reads ? std::optional<std::string_view>("3") : std::nullopt);
        EXPECT_EQ(part.CellPtr(3)->FormulaText(), "=1+2");
        EXPECT_EQ(part.CellPtr(3)->GetValue(), 3);
        ASSERT_NE(part.CellPtr(4)->Result(), nullptr);
        EXPECT_EQ(part.CellPtr(4)->Result()->ValueText(), "result");
    }
}

TEST(Document, RowAndColumnTablesChangeTheFirstEntryOfAnIndex)
{
    TTranslatorStylesTable styles;
    TRowColumnInfoTable table;
    table.SetDefaultStyle(styles.AddStyle(NamedStyle("Default")));
    // Both calls set what an index without an entry already has, so no entry is made.
    table.SetWidth(4, 72);
    table.SetStyle(4, styles[0]);
    EXPECT_EQ(table.CountItems(), 0);

    table.SetWidth(4, 100);
    // Appends a second entry for index 4 instead of changing the first. SetWidth below then finds
    // the first one, so 50 replaces 100 there while the width of 10 stays in the second.
    table.AddInfo(4, 10, NamedStyle("Second"));
    table.SetStyle(2, NamedStyle("Replaced"));
    EXPECT_EQ(table.GetWidth(2), 72);
    table.SetWidth(4, 50);
    table.SetInfo(2, 30, NamedStyle("Final"));

    EXPECT_EQ(table.CountItems(), 3);
    EXPECT_EQ(table.GetItem(1)->width, 10);
    EXPECT_EQ(std::tuple(table.GetWidth(4), table.GetWidth(2), table.GetWidth(9)), std::tuple(50, 30, 72));
    EXPECT_EQ(NameOf(table.GetStyle(2)), "Final");
    // The first entry of 4 has no style, and neither the second entry's style nor the default is
    // given in its place.
    EXPECT_EQ(table.GetStyle(4), nullptr);
    EXPECT_EQ(table.GetStyle(9), nullptr);
}

TEST(Document, RowAndColumnTablesFindEntriesInAndOutOfOrder)
{
    TRowColumnInfoTable table;
    // The indexes rise but skip 2 and 4, so a search must tell a gap from a hit: 3 gives 30, while
    // 4 gives the default 72.
    for (const int32 index : {1, 3, 5})
        table.AddInfo(index, float(index * 10), {});
    EXPECT_EQ(std::tuple(table.GetWidth(3), table.GetWidth(4), table.GetWidth(0)), std::tuple(30, 72, 72));

    // Entries that come out of order, or again, leave the first entry of each index the one that is found.
    table.AddInfo(2, 20, {});
    table.AddInfo(3, 99, {});
    table.SetWidth(5, 55);
    table.SetWidth(4, 44);
    // Three entries to start with, two appended and one made for index 4; setting the width of 5
    // changed the entry it found.
    EXPECT_EQ(table.CountItems(), 6);
    std::vector<float> widths;
    for (int32 index = 0; index <= 6; index++)
        widths.push_back(table.GetWidth(index));
    EXPECT_THAT(widths, ElementsAre(72, 10, 20, 30, 44, 55, 72));
}

TEST(Document, PassesOverWhatItDoesNotKnow)
{
    const struct {
        const char* read;
        const char* written;
    } cases[] = {
        {R"(what{.sht{}} .sht{name="a" what{name="b"}})", R"(.sht{kind=WORD name="a"})"},
        {R"(.sht{main{text="lost"} name="a"})", R"(.sht{kind=WORD name="a"})"},
        {R"(.sht{main{col#=5 kind=XXXX kind=WORD}})", R"(.sht{kind=WORD main{kind=WORD col#=1}})"},
        {R"(.sht{main{kind=WORD atch{kind=XXXX text="no" more{}} col#=2}})",
         R"(.sht{kind=WORD main{kind=WORD col#=2}})"},
        {R"(.sht{main{kind=WORD misc{indx=1} misc{indx=1 kind=scXX what=1}}})",
         R"(.sht{kind=WORD main{kind=WORD col#=1 misc{kind=sc?? indx=0}}})"},
        {R"(.sht{main{kind=WORD misc{kind=scFR fram{part{kind=WORD} styI=9} indx=4}}})",
         R"(.sht{kind=WORD main{kind=WORD col#=1 misc{kind=scFR indx=4 fram{}}}})"},
        {R"(.sht{main{kind=TBLE row {cell{kind=SPRD part{}} cell{part{col#=2}}}}})",
         R"(.sht{kind=TBLE main{kind=TBLE tknd=HTML col#=2 row#=1 tbdr=0 tspc=2 tpad=1 row {arr#=2 )"
         R"(cell{row#=1 col#=1} cell{row#=1 col#=1 kind=WORD part{kind=WORD col#=2}}}}})"},
        // A repeated block replaces the earlier one, except that text adds up.
        {R"(.sht{name="a" name="b" main{kind=TBLE} main{kind=WORD text=r"x" text=r"" text=r"y"} main{}})",
         R"(.sht{kind=WORD name="b" main{kind=WORD text="xy" col#=1}})"},
        // A value where a chunk belongs must not make its neighbours count as the chunk's.
        {R"(.sht{main=1 kind=WORD name="a"})", R"(.sht{kind=WORD name="a"})"},
        {R"(.sht{main{kind=WORD misc{kind=scFR fram{kind=WORD part=1 col#=7}}}})",
         R"(.sht{kind=WORD main{kind=WORD col#=1 misc{kind=scFR indx=0 fram{kind=WORD part{kind=WORD col#=1}}}}})"},
    };
    for (const auto& [read, written] : cases)
        EXPECT_EQ(Rewritten(read), written) << read;
}

TEST(Document, AnAttachmentIsOfferedEachBlockOfItsChunk)
{
    struct Collector : TAttachment {
        // Leaves the block unread, so ReadData has to pass over two_ together with the block
        // inside it, and stop before next.
        void ReadBlock(TBlockStreamReader&, int32 id) override { ids.push_back(id); }
        std::vector<int32> ids;
    } attachment;

    const std::string stream = BuildStream(kWordKind, "atch{one_=1 two_{deep=2}} next=3");
    BMemoryIO input(AsBytes(stream));
    TBlockStreamReader reader(input);
    ASSERT_EQ(reader.OpenStream(), B_OK);
    ASSERT_TRUE(reader.NextBlock(nullptr));
    EXPECT_EQ(attachment.ReadData(reader), B_OK);
    EXPECT_THAT(attachment.ids, ElementsAre('one_', 'two_'));
}

TEST(Document, NestingCannotExhaustTheStack)
{
    std::string results = ".sht{main{kind=SPRD data{rDat{.row=0 cell{";
    std::string notes = ".sht{main{kind=WORD ";
    // The first stream repeats a value where a chunk belongs. It opens no level, so 100000 of them
    // in one cell read without error. In the second each round opens two chunks inside the last,
    // and the read must give up with B_ERROR before the stack runs out.
    for (int i = 0; i < 100000; i++) {
        results += "cRES=0 ";
        notes += "misc{kind=scFN part{kind=WORD ";
    }
    TTranslatorDoc doc;
    EXPECT_EQ(ReadInto(doc, BuildStream(kSpreadsheetKind, results + "}}}}}")), B_OK);
    EXPECT_EQ(ReadInto(doc, BuildStream(kWordKind, notes)), B_ERROR);
}

TEST(Progress, TasksReportInOrderWithAbsoluteRanges)
{
    ProgressLog log;
    {
        // The document lives in an inner scope because its last message, about cleaning up, is
        // sent only as it is destroyed, and the lines are compared after that.
        TTranslatorDoc doc(&log.extension);
        AddSheet(doc, std::make_unique<TTranslatorPart_SS>(doc)).SetSheetName("S");
        Written(doc);
        EXPECT_EQ(doc.CurrentTaskName(), nullptr);
    }
    // A task opens with its absolute range and its name at 0, and closes with 1, followed by the
    // range of the task around it if there is one. Shares are cut from the outer range: the sheet
    // runs from 0.585 to 0.67, 0.085 wide, so the columns get a tenth up to 0.5935, the rows a
    // fifth up to 0.6105 and the cells the rest.
    const std::vector<std::string> expected = {
        "0.33-0.67",
        "Translating |0",
        "0.33-0.5",
        "Translating Styles |0",
        "|1",
        "0.33-0.67",
        "0.5-0.67",
        "Translating Sheet: |0",
        "0.585-0.67",
        "Translating Sheet: S |0",
        "0.585-0.5935",
        "Translating Sheet: S  (column formatting)|0",
        "|1",
        "0.585-0.67",
        "0.5935-0.6105",
        "Translating Sheet: S  (row formatting)|0",
        "|1",
        "0.585-0.67",
        "0.6105-0.67",
        "Translating Sheet: S |0",
        "|1",
        "0.585-0.67",
        "|1",
        "0.5-0.67",
        "|1",
        "0.33-0.67",
        "|1",
        "Translation complete. (Cleaning up...)|",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST(Progress, LargeSheetsReportAtFixedStrides)
{
    ProgressLog log;
    TTranslatorDoc doc(&log.extension);
    auto part = std::make_unique<TTranslatorPart_SS>(doc);
    // Row formatting reports at a stride of 1000 entries, counting the one in hand: 1001 / 2500 =
    // 0.4004 and 2001 / 2500 = 0.8004.
    for (int32 row = 0; row < 2500; row++)
        part->RowInfo().AddInfo(row, 20, {});
    // Cells report when the row changes to one that 250 divides. The third of five gives 0.6, the
    // second cell of row 250 adds nothing, and the fifth gives 1, with row 65750 shown as 65750 -
    // 65536 = 214. Rows 0 and 249 report nothing.
    for (const int32 row : {0, 249, 250, 250, 65750})
        part->AddCell(CellAt(row, 0));
    AddSheet(doc, std::move(part));
    Written(doc);

    EXPECT_THAT(log.lines, IsSupersetOf({"|0.4004", "|0.8004", "Translating Sheet:   (row: 250) |0.6",
                                         "Translating Sheet:   (row: 214) |1"}));
    // The list for an empty sheet in the test before has 28 lines; here it counts 27, since this
    // document still lives and has not sent its last message.
    EXPECT_EQ(log.lines.size(), 27 + 4) << "four more than for an empty sheet";
}

TEST(Progress, AFailedWriteStillClosesItsTasks)
{
    ProgressLog log;
    TTranslatorDoc doc(&log.extension);
    AddSheet(doc, TextPart(doc, "x"));
    BMemoryIO readOnly({});
    TBlockStreamWriter writer(readOnly);
    // The write stops after the styles, so no sheet task is begun, yet both tasks already open
    // send their closing 1.
    EXPECT_EQ(doc.Write(writer), B_NOT_ALLOWED);
    EXPECT_THAT(log.lines, ElementsAre("0.33-0.67", "Translating |0", "0.33-0.5", "Translating Styles |0",
                                       "|1", "0.33-0.67", "|1"));

    // Ranges are relative to the task around them: the first covers 0.5 to 1, and the first half
    // of that is 0.5 to 0.75. Had the failed write left a task open, its name and range would show
    // in these answers as well.
    doc.BeginTask("a", 0.5, 1);
    doc.BeginTask("b", 0, 0.5);
    float start = 0;
    float end = 0;
    EXPECT_EQ(*doc.CurrentTaskName(&start, &end), "ab");
    EXPECT_EQ(std::pair(start, end), std::pair(0.5F, 0.75F));
}
