/*
 * Builds a Word file from runs of text and footnotes, then times its import to 'WORD', the export
 * back to 'MSWD' and the export to text.
 */
#include "Measure.h"
#include "tests/word/WordFile.h"

namespace {

// Paragraphs of four runs, with a footnote in every fourth.
std::string Document(int64 paragraphs)
{
    WordFile file;
    int32 length = 0;
    const auto add = [&](std::u16string text, const char* characterSprms = "") {
        // The length is taken before the text is moved from, and counts UTF-16 units, not bytes.
        length += int32(text.size());
        file.body.push_back({std::move(text), characterSprms, "0F84 6801"});
    };
    for (int64 i = 0; i < paragraphs; i++) {
        add(u"The quarterly ledger holds the balance of every invoice, and the forecast of revenue for ");
        add(u"the audit", "3508 01");
        if (i % 4 == 0) {
            // The note is added before its reference character, while length is still that
            // character's position. In paragraph 0 the two runs so far have 89 and 9 units, so the
            // \2 stands at 98.
            file.AddNote(WordFile::kFootnotes, length, {{u"See the margin.\r"}});
            add(u"\2", "5508 01");
        }
        add(u" with the margin of the café", "3608 01 434A 1800");
        add(u", in the order of the quarters.\r");
    }
    return file.Build();
}

void WordImport(benchmark::State& state)
{
    MeasureConversion(state, 'MSWD', Document(state.range()), 'WORD');
}

void WordExport(benchmark::State& state)
{
    MeasureConversion(state, 'WORD', Convert(Translate, 'MSWD', Document(state.range()), 'WORD').output,
                      'MSWD');
}

void WordToText(benchmark::State& state)
{
    MeasureExportToText(state, 'MSWD', Document(state.range()), 'WORD', 'TEXT');
}

}  // namespace

BENCHMARK(WordImport)->Apply(GrowingSizes);
BENCHMARK(WordExport)->Apply(GrowingSizes);
BENCHMARK(WordToText)->Apply(GrowingSizes);
