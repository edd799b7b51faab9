#pragma once

#include "kit/doc/TranslatorDoc.h"
#include "kit/doc/TranslatorPart_SS.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

// Bytes from a notation of words between blanks. Two, four or eight hexadecimal digits are a little-endian
// value of that width, a word with a point is a double, 'text' is its bytes, and 00*12 repeats a value.
std::string Bytes(std::string_view notation);

// A record whose body is given in that notation.
std::string Record(uint16 id, std::string_view body = "");

struct Sheet {
    std::string name;  // bytes
    std::string records;
    uint16 type = 0x0010;
};

// A workbook stream with its BOF, BOUNDSHEET and EOF records, and a compound file around a stream.
std::string BookStream(int16 version, std::string_view globals, const std::vector<Sheet>& sheets);
std::string FileOf(std::string_view stream, const std::string& name = "Workbook");

// The document that a file imports as. These fail the test if the import does.
std::unique_ptr<TTranslatorDoc> Import(std::string_view file);
std::unique_ptr<TTranslatorDoc> Import(int16 version, std::string_view globals,
                                       const std::vector<Sheet>& sheets);

const TTranslatorPart_SS& PartOf(const TTranslatorDoc& doc, int32 sheet = 0);

// One line for each cell: its name, then its kind, formula and text as far as it has them.
std::vector<std::string> Cells(const TTranslatorDoc& doc, int32 sheet = 0);

// A workbook stream that the exporter wrote, taken apart without the importer.
struct Written {
    struct Entry {
        uint16 id;
        int32 offset;
        std::string body;
    };

    // Exports a native stream spelled for BuildStream, and fails the test if that fails.
    explicit Written(std::string_view notation);

    std::vector<std::string> Bodies(uint16 id) const;
    std::vector<int32> Offsets(uint16 id) const;

    // The cell records and STRING records, each as Record() makes it.
    std::vector<std::string> CellRecords() const;

    std::string file;
    std::string stream;
    std::vector<Entry> records;
};

// For Written: a spreadsheet sheet with these blocks in its part, and a row's chunk with one cell.
std::string SheetOf(std::string_view name, std::string_view data, std::string_view partBlocks = "");
std::string CellAt(int32 row, int32 column, std::string_view blocks);
