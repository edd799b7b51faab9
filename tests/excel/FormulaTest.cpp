/*
 * Checks the two directions of formulas: tokens into text through TExcelToken, and text into
 * tokens through TExcelParser. A Book supplies the sheets and names that both need, and its tables
 * are addressed by position, so the expected bytes depend on the order in which its constructor
 * fills them. Tokens stand in reverse Polish order, operands before their operator, with the data
 * of array constants in a separate run of bytes. The last test joins both ways and expects each
 * text to come back unchanged.
 */
#include "Workbooks.h"
#include "excel/biff/Records.h"
#include "excel/formula/Constants.h"
#include "excel/formula/ExcelParser.h"
#include "excel/formula/Functions.h"
#include "excel/workbook/WorkBookGlobals.h"

#include <charconv>
#include <cmath>

namespace {

// A workbook with some sheets, names and add-in functions.
struct Book {
    explicit Book(int16 version = kBiff5) : globals(version)
    {
        // All three tables get the same order, so one index means the same sheet in each. The
        // number for `sheets` is read before AddSheet raises the count, which makes Jan 0.
        for (const char* name : {"Jan", "Mar", "My Sheet", "Q1", "Bob's"}) {
            sheets.Add(name, globals.SheetsTable().CountItems());
            globals.SheetsTable().AddSheet(name, 0, 0);
            globals.EXTSheetsTable().AddEXTSheetName(name);
        }
        // Tokens number names from 1 in the order added here: MYFUNC is 1, Inflation 5, net.price
        // 6, HYPERLINK 7 and the name Mar 8. Adding a name anywhere but at the end would shift the
        // numbers in the tables below. Mar is there to share its spelling with a sheet.
        for (const char* name : {"MYFUNC", "_xlfn.ERROR.TYPE", "_xlfn.CONCAT", "_xlfn.STDEV.S"})
            globals.NamesTable().AddFunctionName(name);
        for (const char* name : {"Inflation", "net.price"})
            globals.NamesTable().AddNamedReference(name);
        globals.NamesTable().AddFunctionName("HYPERLINK");
        globals.NamesTable().AddNamedReference("Mar");
    }

    std::string Text(std::string_view tokens, std::string_view variableData = "") const
    {
        // The cursor moves on as tokens take their data, so several arrays in one formula read one
        // after the other.
        ByteCursor cursor(AsBytes(variableData));
        return TExcelToken(globals).EmitExpression(AsBytes(tokens), cursor);
    }

    std::optional<std::string> Tokens(std::string_view text) const
    {
        // A new parser for each text, so no case can affect another. An empty optional means a
        // refusal, which an empty token string would not tell apart.
        TExcelParser parser(globals, sheets);
        if (parser.ParseFormula(text) != B_OK)
            return std::nullopt;
        return std::string(AsText(parser.Formula()));
    }

    TWorkBookGlobals globals;
    TNameIndex sheets;
};

struct TextCase {
    std::string tokens;
    std::string text;
    std::string variableData;
};

void ExpectTexts(int16 version, std::initializer_list<TextCase> cases)
{
    const Book book(version);
    for (const auto& [tokens, text, variableData] : cases)
        EXPECT_EQ(book.Text(Bytes(tokens), Bytes(variableData)), text) << tokens;
}

}  // namespace

TEST(FormulaText, KeepsEveryDigitOfANumber)
{
    // Six decimals are used if they read back as the same number. 1e-7 would read back as 0 and so
    // takes the shortest form, while 2147483648.1 keeps its six decimals.
    const std::pair<double, std::string> cases[] = {
        {2.5, "2.500000"},
        {-0.1, "-0.100000"},
        {1e-7, "1e-07"},
        {1.0 / 3, "0.3333333333333333"},
        {-0.0, "-0.000000"},
        {42, "42.000000"},
        {0.0000005, "5e-07"},
        {2147483647.25, "2147483647.250000"},
        {2147483648.1, "2147483648.100000"},
        {1e15 + 0.5, "1000000000000000.500000"},
        {1e22, "10000000000000000000000.000000"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(NumberText(number), text);
    // The largest double has 309 digits; with the minus sign, the point and six decimals that
    // makes 317.
    EXPECT_EQ(NumberText(-std::numeric_limits<double>::max()).size(), 317);

    // Six decimals wherever they read back, else the shortest text: numbers of every size with few and
    // with many decimals.
    const auto asDefined = [](double number) {
        // Has room for the 317 characters that the longest fixed form can take.
        char text[400];
        char* end = std::to_chars(text, std::end(text), number, std::chars_format::fixed, 6).ptr;
        double readBack = 0;
        std::from_chars(text, end, readBack);
        if (readBack != number)
            end = std::to_chars(text, std::end(text), number).ptr;
        return std::string(text, end);
    };
    // The factor 7.3 runs through the sizes without staying on powers of ten. For each size one
    // number is a whole multiple of the scale and the other a third, which has many decimals.
    for (double scale = 1e-9; scale < 1e12; scale *= 7.3) {
        for (int32 step = -50; step <= 50; step++) {
            for (const double number : {std::round(step * 1234.5678) * scale, step * scale / 3})
                EXPECT_EQ(NumberText(number), asDefined(number)) << number;
        }
    }
}

TEST(FormulaText, ComesFromBiff5Tokens)
{
    // The row word holds the row in its low 14 bits; 8000 makes the row relative and 4000 the
    // column. So C005 05 is F6, 8005 19 is $Z6 and 4005 1A is AA$6. Layout tokens such as 19 leave
    // no trace in the text, and the jump table in CHOOSE is skipped by its count. In the last case
    // the 26 takes its own eight bytes of data first, or the array after it would read the wrong
    // ones.
    ExpectTexts(kBiff5, {
                            {"44 C005 05", "F6"},
                            {"44 8005 19", "$Z6"},
                            {"64 4005 1A", "AA$6"},
                            {"25 0000 3FFF 00 FF", "$A$1..$IV$16384"},
                            {"1E 0001 1E 0002 03 15 1E FFFF 05", "(1+2)*65535"},
                            {"1F 2.0 13 14 1F 0.0000001 0E", "-2.000000%<>1e-07"},
                            {"17 02 'a' E9 17 00 08", "\"aé\"&\"\""},
                            {"1C 07 1C 63 1D 01 42 03 0004", "SUM(#DIV/0!,#ERROR!,TRUE)"},
                            {"44 C000 00 19 02 0004 16 19 40 0300 44 C000 01 42 03 0001", "IF(A1,,B1)"},
                            {"1E 0001 19 04 0001 0000 0000 1E 0002 42 02 0064", "CHOOSE(1,2)"},
                            {"25 C000 C002 00 00 19 10 0000 41 0013 03", "SUM(A1..A3)+PI()"},
                            {"23 0001 00*12 1E 0001 43 0006 00*12 42 03 00FF", "MYFUNC(1,'net.price')"},
                            {"23 0002 00*12 1C 07 42 02 00FF", "ERROR.TYPE(#DIV/0!)"},
                            {"23 0003 00*12 1E 0001 42 02 00FF 23 0004 00*12 42 01 00FF 08",
                             "'_xlfn.CONCAT'(1)&'_xlfn.STDEV.S'()"},
                            {"39 FFFF 00*8 0005 00*12", "Inflation"},
                            {"3B FFFF 00*8 0000 0001 C000 C001 00 01", "Jan:Mar!A1..B2"},
                            {"3A FFFF 00*8 0002 0003 C000 00", "'My Sheet':'Q1'!A1"},
                            {"3A FFFF 00*8 FFFF FFFF C000 00", "#REF!"},
                            {"3B FFFF 00*8 0000 FFFF C000 C001 00 01 1E 0001 03", "#REF!+1"},
                            {"2A 00*3 2B 00*6 10 3C 00*17 0F", "#REF!,#REF! #REF!"},
                            {"44 C000 00 16 17 01 'd' 41 015F 41 0105", "ERROR.TYPE(DATEDIF(A1,,\"d\"))"},
                            {"41 0200 42 00 8001 03", "Func512()+FuncV-32767()"},
                            {"60 00*7", "{0.1234567,\"a\";,2.000000}",
                             "02 0002 01 0.1234567 02 01 'a' 04 00*8 01 2.0"},
                            {"60 00*7", "{?}"},
                            {"26 00*4 0009 24 C000 00 24 C001 01 11 60 00*7 03", "A1:B2+{1.000000}",
                             "0001 00*6 01 0001 01 1.0"},
                        });
}

TEST(FormulaText, ComesFromBiff8Tokens)
{
    // The row now fills its word, and the two flags sit in the column word instead: 0000 with 4002
    // is C$1, and FFFF with 80FF is $IV65536.
    ExpectTexts(kBiff8, {
                            {"25 0000 FFFF 4002 80FF", "C$1..$IV65536"},
                            {"17 01 01 0416 17 01 00 E9 08", "\"Ж\"&\"é\""},
                            {"43 0005 0000 2A 00*4 03 2B 00*8 03", "Inflation+#REF!+#REF!"},
                            {"60 00*7", "{\"Ж\",1.000000}", "01 0000 02 0001 01 0416 01 1.0"},
                        });
}

TEST(FormulaText, CallsTheFunctionsOfExcel97WithTheirArguments)
{
    ExpectTexts(kBiff8, {
                            {"24 0001 C000 41 0168 17 01 00 'x' 0B", "PHONETIC(A2)=\"x\""},
                            {"17 01 00 'a' 24 0000 C000 62 02 0166", "GETPIVOTDATA(\"a\",A1)"},
                            {"17 01 00 'u' 42 01 0167 1E 0001 21 0170 08", "HYPERLINK(\"u\")&BAHTTEXT(1)"},
                        });

    // Every function that BIFF8 added, by a fixed or a counted token of each class.
    const Book book(kBiff8);
    int32 count = 0;
    // Ends at the first number for which BuiltInFunction returns null, so the table must have no
    // gap.
    for (int32 number = kBiff5Functions; const TBuiltInFunction* function = BuiltInFunction(number);
         number++) {
        count++;
        const int32 arguments = function->args == kVariableArgs ? 2 : function->args;
        ByteWriter tokens;
        std::string text = std::string(function->name) + '(';
        for (int32 argument = 0; argument < arguments; argument++) {
            // The arguments are 7, 8 and so on, which would show any change in their order.
            tokens.U8(kIntegerToken).U16(argument + 7);
            text += (argument == 0 ? "" : ",") + std::to_string(argument + 7);
        }
        text += ')';
        // The class is added to the token's number and must not change the text, as with 21 and 41
        // for a fixed count.
        for (const uint8 tokenClass : {0x00, 0x20, 0x40}) {
            ByteWriter call;
            call.Bytes(tokens.Span());
            if (function->args == kVariableArgs)
                call.U8(kVariableFunctionToken + tokenClass).U8(arguments).U16(number);
            else
                call.U8(kFunctionToken + tokenClass).U16(number);
            EXPECT_EQ(book.Text(AsText(call.Span())), text) << number;
        }
    }
    EXPECT_EQ(count, 23);
}

TEST(FormulaText, EndsWhereTheTokensStopMakingSense)
{
    // The text made before the trouble is kept: the string that claims five bytes and has three is
    // dropped, but the 1 before it stays. Missing operands count as empty, so a lone plus in
    // parentheses gives (+). Name 9 is one past the eight in Book and gives nothing.
    ExpectTexts(kBiff5, {
                            {"1E 0001 18 1E 0002", "1"},
                            {"1E 0001 17 05 'abc'", "1"},
                            {"1E 0001 29 0100 1E 0002", "1"},
                            {"1E 0001 19 04 FFFF", "1"},
                            {"03 15 42 05 0004", "SUM((+))"},
                            {"43 0009 00*12", ""},
                            {"60 00*7", "{1.000000}", "FF FFFF 01 1.0 01 00*3"},
                            {"01 0005 0002", "SHARED_FORMULA(5,2)"},
                        });
}

TEST(FormulaText, IsBoundedInLengthAndDepth)
{
    // Each 15 adds a pair of parentheses, which would come to 120001 characters without the limit.
    EXPECT_EQ(Book().Text(Bytes("1E 0001 15*60000")).size(), TExcelToken::kTextLimit);

    ByteWriter nested;
    // Each token takes three bytes and encloses all that follow it: 65532 is 21844 tokens of three
    // bytes. The depth must be cut off before it exhausts the stack.
    for (int32 enclosed = 65532; enclosed >= 0; enclosed -= 3)
        nested.U8(kMemoryFunctionToken).U16(enclosed);
    EXPECT_EQ(Book().Text(AsText(nested.Span())), "");
}

TEST(FormulaParser, WritesTokensInReversePolishOrder)
{
    // Minus binds tighter than ^, and ^ groups from the left, so -2^3^2 is ((-2)^3)^2. Two minus
    // signs vanish before a reference but stay before a parenthesis. Whole numbers up to 65535 fit
    // a 1E token, so 1.5E3 is 05DC and 70000 needs a 1F. A function called with other than its
    // fixed count gets the 42 form with the count in it. Sheets are written as negative positions:
    // Jan is FFFF, or -1, and Mar FFFE, or -2.
    const std::pair<std::string, std::string> cases[] = {
        {"=A1+$b$1*2", "44 C000 00 44 0000 01 1E 0002 05 03"},
        {"=(IV16384-1)/2", "44 FFFF FF 1E 0001 04 15 1E 0002 06"},
        {"=1&2!=3", "1E 0001 1E 0002 08 1E 0003 0E"},
        {"=-2^3^2", "1E 0002 13 1E 0003 07 1E 0002 07"},
        {"=-+-1%<=-1%", "1E 0001 14 1E 0001 13 14 0A"},
        {"=--A1", "44 C000 00"},
        {"=--(A1>0)*---\"1\"", "44 C000 00 1E 0000 0D 15 13 13 17 01 '1' 13 05"},
        {"=0x1F", "1E 001F"},
        {"=1.5E3+70000+.5", "1E 05DC 1F 70000.0 03 1F 0.5 03"},
        {"=sum(a1:a3,B1..$C2)", "25 C000 C002 00 00 25 C000 8001 01 02 42 02 0004"},
        {"=ABS(true)&ABS(1,#FUNC!)", "1D 01 41 0018 1E 0001 1C 1D 42 02 0018 08"},
        {"=SUBTOTAL(9,A1)", "1E 0009 44 C000 00 42 02 0158"},
        {"=error.type(indirect(\"A1\"))", "17 02 'A1' 42 01 0094 41 0105"},
        {"=IF(A1,,)", "44 C000 00 16 16 42 03 0001"},
        {"=myFunc(Inflation)", "23 0001 00*12 43 0005 00*12 42 02 00FF"},
        {"=hyperlink(\"u\",A1)", "23 0007 00*12 17 01 'u' 44 C000 00 42 03 00FF"},
        {"=\"é€Ж\"", "17 03 8E DB '?'"},
        {"=Mar!B3", "3A FFFE 00*8 0001 0001 C002 01"},
        {"=Jan:'My Sheet'!A1..B2", "3B FFFF 00*8 0000 0002 C000 C001 00 01"},
        // A sheet's name is a defined name too where no '!' follows.
        {"=Mar+Mar!B3*Mar", "43 0008 00*12 3A FFFE 00*8 0001 0001 C002 01 43 0008 00*12 05 03"},
        {"=Jan:Mar!A1-Mar", "3A FFFF 00*8 0000 0001 C000 00 43 0008 00*12 04"},
        // Whole columns of a BIFF8 sheet end in the last row of a BIFF5 one.
        {"=SUM(A$1..B$65536)", "25 4000 7FFF 00 01 42 01 0004"},
        {"=Mar!$C$2:$C$65536", "3B FFFE 00*8 0001 0001 0001 3FFF 02 02"},
    };
    const Book book;
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(book.Tokens(text), Bytes(tokens)) << text;
}

TEST(FormulaParser, RejectsWhatItCannotWrite)
{
    // Row 65536 is taken as the end of whole columns, as in the cases above, but not as a single
    // cell or beside a start beyond row 16384. A text of 256 characters overflows its length byte,
    // and 127 commas make 128 arguments. The 100000 parentheses must be refused without the parser
    // running out of stack.
    const std::string cases[] = {
        "",
        "=",
        "1",
        "=A1 + B1",
        "=A1 ",
        "=IW1",
        "=A0",
        "=A16385",
        "=A65536",
        "=A1..A65535",
        "=A16385..A65536",
        "=A1B1",
        "=A1:",
        "=TRUEX",
        "=#WHAT!",
        R"(="a""b")",
        "=\"a",
        "='Jan",
        "={1}",
        "=(1",
        "=1)",
        "=SUM(",
        "=SUM(1,",
        "=OTHER(1)",
        "=ERROR.(1)",
        "=ERROR..TYPE(1)",
        "=Jan",
        "=Jan!",
        "=Jan:Feb!A1",
        "=Mar:Jan",
        "=Mar:Jan!",
        "=Feb!A1",
        "=1e999",
        "=0xinf",
        "=\"" + std::string(256, 'x') + '"',
        "=SUM(" + std::string(127, ',') + ')',
        '=' + std::string(100000, '(') + '1' + std::string(100000, ')'),
    };
    const Book book;
    for (const std::string& text : cases)
        EXPECT_EQ(book.Tokens(text), std::nullopt) << text.substr(0, 40);
}

TEST(FormulaParser, StartsAfreshOnEachText)
{
    // Too deep a text, then one nearly as deep.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {'=' + std::string(200, '(') + '1', std::nullopt},
        {'=' + std::string(100, '(') + '1' + std::string(100, ')'),
         Bytes("1E 0001") + std::string(100, '\x15')},
        {"=SUM(A1,", std::nullopt},
        {"=2*A1", Bytes("1E 0002 44 C000 00 05")},
    };
    const Book book;
    // One parser for all cases, unlike Book::Tokens. A depth left over from the 200 open
    // parentheses would make the next text fail, and tokens left over from the unfinished SUM
    // would turn up in front of the last one.
    TExcelParser parser(book.globals, book.sheets);
    for (const auto& [text, tokens] : cases) {
        const bool parsed = parser.ParseFormula(text) == B_OK;
        EXPECT_EQ(parsed ? std::optional(std::string(AsText(parser.Formula()))) : std::nullopt, tokens)
            << text.substr(0, 40);
    }
}

TEST(FormulaParser, ReadsBackWhatTheImporterWrites)
{
    std::vector<std::string> texts = {"'Bob''s'!A1", "'Q1'!$A$1*'net.price'", "IF(A1=\"\",#N/A!,1e-07)"};
    Book book;
    int32 functions = 0;
    for (; const TBuiltInFunction* function = BuiltInFunction(functions); functions++) {
        std::string call = std::string(function->name) + '(';
        // std::abs turns a negative `args` into a usable count as well.
        for (int32 argument = 0; argument < std::abs(function->args); argument++)
            call += argument == 0 ? "1" : ",1";
        // Table entries whose name does not start with a capital letter are counted but not tried.
        if (std::isupper(call.front()))
            texts.push_back(call + ')');
        // Those of Excel 97 are add-ins in a written workbook.
        if (functions >= kBiff5Functions)
            book.globals.NamesTable().AddFunctionName(function->name);
    }
    EXPECT_EQ(functions, 380);

    // Parsing starts once the loop above has declared all the names. A refused text yields no
    // tokens and so an empty result, which shows up as a mismatch.
    for (const std::string& text : texts)
        EXPECT_EQ(book.Text(book.Tokens('=' + text).value_or("")), text);
}
