#pragma once

#include "platform/support/Errors.h"

#include <map>
#include <string>
#include <vector>

class TBiffReader;
class TBiffWriter;
class TTranslatorStyle;
class TTranslatorStylesTable;
class TWorkBookGlobals;

// The STYLE records: the named styles of a workbook, each of which names one of its cell formats.
class TStylesTable {
public:
    // Empty outside the table, and for a built-in style that is unknown.
    std::string GetStyleName(int32 index) const;

    // The name of the first style with this cell format; empty when there is none.
    std::string GetStyleNameFromXFIndex(int32 xfIndex) const;

    // The cell format of the style "Normal"; 0 without one.
    int32 GetNormalStyleXFIndex() const { return fNormalXFIndex; }

    // Import: each style that has a name becomes a style of the document.
    void ReadStyle(TBiffReader& reader);
    void AddNamedStyles(TTranslatorStylesTable& styles, TWorkBookGlobals& globals) const;

    // Export: fills this table and the globals' fonts, number formats and cell formats, once.
    void CreateExcelStyles(const TTranslatorStylesTable& styles, TWorkBookGlobals& globals);
    status_t WriteRecords(TBiffWriter& writer) const;

private:
    struct TStyleInfo {
        std::string Name() const;
        void WriteRecord(TBiffWriter& writer) const;

        uint16 xfIndex = 0;
        bool builtIn = true;
        int8 id = 0;
        int8 level = -1;
        std::string name;  // unless it is built in
    };

    void AddStyleData(int32 index, TTranslatorStyle& style, TWorkBookGlobals& globals) const;
    void CreateDefaultExcelStyles();
    void CreateExcelStyle(const TTranslatorStyle& style, TWorkBookGlobals& globals);

    std::vector<TStyleInfo> fStyles;
    std::map<int32, int32> fFirstByXF;  // on import
    int32 fNormalXFIndex = 0;
};
