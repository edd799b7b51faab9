/*
 * Builds small Excel workbooks from a compact text notation and takes exported ones apart again,
 * so that tests can state both sides as bytes. For import, Record turns notation into framed
 * records, BookStream joins them into substreams with a sheet directory, FileOf wraps the stream
 * in a compound file, and Import translates that into a document for PartOf and Cells to read. For
 * export, SheetOf and CellAt compose a document's notation, which Written translates and splits
 * into records.
 */
#include "Workbooks.h"

#include "kit/stream/BlockStreamReader.h"
#include "tests/support/CompoundFiles.h"
#include "tests/support/StreamNotation.h"
#include "tests/support/Translation.h"

namespace {

constexpr uint16 kBOF = 0x0809;
constexpr uint16 kEOF = 0x000A;
constexpr uint16 kBoundSheet = 0x0085;

std::string Framed(uint16 id, std::string_view body)
{
    // The length field has 16 bits and counts the body without this four-byte header.
    return std::string(AsText(ByteWriter().U16(id).U16(body.size()).Text(body).Span()));
}

std::string Substream(int16 version, uint16 type, std::string_view records)
{
    return Framed(kBOF, AsText(ByteWriter().I16(version).U16(type).U32(0).Span())) + std::string(records)
           + Record(kEOF);
}

void PutWord(ByteWriter& out, const std::string& word)
{
    // A dot marks a decimal number, written as an eight-byte float; this has to be tested before
    // the rest is read as hexadecimal.
    if (word.find('.') != std::string::npos) {
        out.F64(std::stod(word));
        return;
    }
    // The number of digits sets the width, up to eight digits for four bytes, and the low byte
    // goes first: 00C8 becomes C8 00. A decimal count after the asterisk repeats the value, so
    // 00*6 gives six zero bytes.
    const size_t digits = std::min(word.find('*'), word.size());
    const int count = digits < word.size() ? std::stoi(word.substr(digits + 1)) : 1;
    for (int copy = 0; copy < count; copy++)
        out.Bytes(ByteWriter().U32(std::stoul(word, nullptr, 16)).Span().first(digits / 2));
}

}  // namespace

std::string Bytes(std::string_view notation)
{
    ByteWriter out;
    while (!notation.empty()) {
        const bool quoted = notation.front() == '\'';
        // For quoted text the search starts at 1, past the opening quote, so the text may contain
        // spaces but no quote. The space after a closing quote gives an end of 0 and is skipped
        // without output.
        const size_t end = std::min(notation.find(quoted ? '\'' : ' ', quoted), notation.size());
        if (quoted)
            out.Text(notation.substr(1, end - 1));
        else if (end > 0)
            PutWord(out, std::string(notation.substr(0, end)));
        notation.remove_prefix(std::min(end + 1, notation.size()));
    }
    return std::string(AsText(out.Span()));
}

std::string Record(uint16 id, std::string_view body)
{
    return Framed(id, Bytes(body));
}

std::string BookStream(int16 version, std::string_view globals, const std::vector<Sheet>& sheets)
{
    const auto head = [&](size_t offset) {
        std::string records(globals);
        for (const Sheet& sheet : sheets) {
            ByteWriter body;
            // The offset counts from the start of the stream to the sheet's BOF, so sheets must
            // follow in the order of these records. BIFF8 has an extra byte before the name.
            body.U32(offset).U16(0).U8(sheet.name.size()).Zeros(version == 0x0600 ? 1 : 0).Text(sheet.name);
            records += Framed(kBoundSheet, AsText(body.Span()));
            offset += Substream(version, sheet.type, sheet.records).size();
        }
        return Substream(version, 0x0005, records);
    };
    // The globals hold the sheets' offsets, which depend on the size of the globals. The first
    // pass with offset 0 just measures them; offsets have a fixed width, so the second pass has
    // the same size.
    std::string stream = head(head(0).size());
    for (const Sheet& sheet : sheets)
        stream += Substream(version, sheet.type, sheet.records);
    return stream;
}

std::string FileOf(std::string_view stream, const std::string& name)
{
    return std::string(AsText(BuildCompoundFile({{name, ByteBuffer(stream.begin(), stream.end())}})));
}

std::unique_ptr<TTranslatorDoc> Import(std::string_view file)
{
    const Translated stream = Convert(Translate, 'XLS5', file, 'SPRD');
    EXPECT_EQ(stream.status, B_OK);
    // Reads from the bytes of stream.output, so stream has to outlive the reader. A failed
    // expectation does not stop the function, and the document is returned regardless.
    BMemoryIO input(AsBytes(stream.output));
    TBlockStreamReader reader(input);
    auto doc = std::make_unique<TTranslatorDoc>();
    EXPECT_EQ(reader.OpenStream(), B_OK);
    EXPECT_EQ(doc->Read(reader), B_OK);
    return doc;
}

std::unique_ptr<TTranslatorDoc> Import(int16 version, std::string_view globals,
                                       const std::vector<Sheet>& sheets)
{
    return Import(FileOf(BookStream(version, globals, sheets)));
}

const TTranslatorPart_SS& PartOf(const TTranslatorDoc& doc, int32 sheet)
{
    if (!doc.SheetPtr(sheet))
        throw std::out_of_range("no such sheet");
    // The cast to a reference throws if the main part is of another type. The result is valid as
    // long as the document lives.
    return dynamic_cast<const TTranslatorPart_SS&>(*doc.SheetPtr(sheet)->MainPartPtr());
}

std::vector<std::string> Cells(const TTranslatorDoc& doc, int32 sheet)
{
    const TTranslatorPart_SS& part = PartOf(doc, sheet);
    std::vector<std::string> lines;
    for (int32 index = 0; index < part.Cells(); index++) {
        const TTranslatorCell_SS& cell = *part.CellPtr(index);
        // Row and column count from 0, so the first cell is A1. The single letter works for
        // columns 0 to 25.
        std::string line = char('A' + cell.Column()) + std::to_string(cell.Row() + 1);
        if (const uint32 kind = cell.Kind(); kind != kCellUntyped)
            line += {' ', char(kind >> 24), char(kind >> 16), char(kind >> 8), char(kind)};
        // An absent text adds nothing, while an empty one still adds its space.
        for (const std::optional<std::string_view> text :
             {std::optional<std::string_view>(cell.FormulaText()), cell.ValueText()})
            line += text ? ' ' + std::string(*text) : "";
        lines.push_back(line);
    }
    return lines;
}

Written::Written(std::string_view notation)
{
    const Translated workbook = Convert(Translate, 'SPRD', BuildStream('SPRD', notation), 'XLS5');
    EXPECT_EQ(workbook.status, B_OK);
    file = workbook.output;
    stream = AsText(ReadCompoundStream(AsBytes(file), "Book"));
    for (ByteCursor in(AsBytes(stream)); !in.AtEnd();) {
        // Taken before the id is read, so that it points to the record's header, as the offsets in
        // the sheet directory do.
        const auto offset = int32(in.Position());
        const uint16 id = in.U16();
        records.push_back({id, offset, std::string(AsText(in.Bytes(in.U16())))});
        EXPECT_FALSE(in.Failed());
    }
}

std::vector<std::string> Written::Bodies(uint16 id) const
{
    std::vector<std::string> bodies;
    for (const Entry& record : records) {
        if (record.id == id)
            bodies.push_back(record.body);
    }
    return bodies;
}

std::vector<int32> Written::Offsets(uint16 id) const
{
    std::vector<int32> offsets;
    for (const Entry& record : records) {
        if (record.id == id)
            offsets.push_back(record.offset);
    }
    return offsets;
}

std::vector<std::string> Written::CellRecords() const
{
    std::vector<std::string> cells;
    for (const Entry& record : records) {
        // The range covers blank, number, label, boolean and string records; 0200 (dimensions) and
        // 0208 (row) lie just outside. The header is put back so that kinds can be told apart.
        if (record.id >= 0x0201 && record.id <= 0x0207)
            cells.push_back(Framed(record.id, record.body));
    }
    return cells;
}

std::string SheetOf(std::string_view name, std::string_view data, std::string_view partBlocks)
{
    // The trailing space lets several sheets be joined directly; CellAt does the same for cells.
    return ".sht{name=\"" + std::string(name) + "\" main{kind=SPRD " + std::string(partBlocks) + " data{"
           + std::string(data) + "}}} ";
}

std::string CellAt(int32 row, int32 column, std::string_view blocks)
{
    return "rDat{.row=" + std::to_string(row) + " cell{.col=" + std::to_string(column) + ' '
           + std::string(blocks) + "}} ";
}
