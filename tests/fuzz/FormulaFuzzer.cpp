/*
 * Parses the input as formula text against a small workbook with two sheets, a name and a
 * function, then walks the tokens and spells them out as an expression again.
 */
#include "excel/biff/Records.h"
#include "excel/formula/ExcelParser.h"
#include "excel/workbook/WorkBookGlobals.h"

#include <cstdlib>

// Whatever is parsed must consist of whole tokens.
extern "C" int LLVMFuzzerTestOneInput(const uint8* data, size_t size)
{
    TWorkBookGlobals globals(kBiff5);
    TNameIndex sheets;
    for (const char* name : {"Jan", "My Sheet"}) {
        sheets.Add(name, globals.SheetsTable().CountItems());
        globals.SheetsTable().AddSheet(name, 0, 0);
        globals.EXTSheetsTable().AddEXTSheetName(name);
    }
    globals.NamesTable().AddNamedReference("Rate");
    globals.NamesTable().AddFunctionName("MYFUNC");

    TExcelParser parser(globals, sheets);
    if (parser.ParseFormula(AsText({data, size})) != B_OK)
        return 0;
    parser.MakeAbsolute();

    TExcelToken token(globals);
    for (ByteSpan rest = parser.Formula(); !rest.empty();) {
        const size_t tokenSize = token.Extract(rest);
        // A size of zero would leave `rest` as it is, and the loop would never end.
        if (tokenSize == 0)
            std::abort();
        rest = rest.subspan(tokenSize);
    }
    ByteCursor noVariableData;
    token.EmitExpression(parser.Formula(), noVariableData);
    return 0;
}
