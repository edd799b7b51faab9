#include "Measure.h"
#include "kit/stream/BlockIDs.h"
#include "kit/style/TranslatorStylesTable.h"
#include "tests/support/Streams.h"

namespace {

// Paragraphs of about 250 bytes, each with its own indent, five runs and an accented letter.
std::string MakeRTF(int64 paragraphs)
{
    std::string rtf = R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Serif;}})";
    for (int64 i = 0; i < paragraphs; i++) {
        rtf +=
            R"(\pard\li)" + std::to_string(i % 5 * 360)
            + R"( The ledger of the quarter balances against the invoices, and the forecast for the margin )"
              R"({\b holds for now} although the audit of the revenue has yet to be signed by all {\i\fs)"
            + std::to_string(20 + i % 4 * 2) + " who met} in the caf\\'e9.\\par\n";
    }
    return rtf + "}";
}

void RTFImport(benchmark::State& state)
{
    MeasureConversion(state, 'RTF ', MakeRTF(state.range()), 'WORD');
}

void RTFExport(benchmark::State& state)
{
    MeasureConversion(state, 'WORD', Convert(Translate, 'RTF ', MakeRTF(state.range()), 'WORD').output,
                      'RTF ');
}

// A document of as many one-letter paragraphs as its one style has rounds of a face, a tab, a size and a
// border colour. Only a writer that means harm makes one, and it must cost no more than its size.
std::string LongStyle(int64 rounds)
{
    return Written([&](TBlockStreamWriter& writer) {
        TTranslatorStylesTable sheet;
        TTranslatorStyle* style = sheet.AddStyle(std::make_unique<TTranslatorStyle>());
        style->SetStyleType(kParagraphStyle);
        for (int64 i = 0; i < rounds; i++) {
            style->SetTextFace(kBoldFace, i % 2 == 0);
            style->SetTab(float(i), 0, 0);
            style->SetTextSize(float(10 + i % 7));
            style->SetBorderColor(int32(i % 4), {uint8(i), 0, 0, 255}, kOpaqueWhite, B_SOLID_HIGH);
        }
        sheet.Write(writer);
        InChunk(writer, kSheetID, [&] {
            writer.WriteInt32(kKindID, kWordKind);
            InChunk(writer, kMainPartID, [&] {
                writer.WriteInt32(kKindID, kWordKind);
                std::string text;
                for (int64 i = 0; i < rounds; i++)
                    text += "a\n";
                writer.WriteBytes(kTextID, AsBytes(text));
                for (const int32 runs : {kParagraphRunsID, kCharacterRunsID}) {
                    InChunk(writer, runs, [&] {
                        writer.WriteInt32(kCountID, int32(rounds));
                        for (int32 i = 0; i < rounds; i++) {
                            InChunk(writer, kStyleRunID, [&] {
                                writer.WriteInt32(kRunBeginID, 2 * i);
                                writer.WriteInt32(kRunEndID, 2 * i + 2);
                                writer.WriteInt32(kStyleIndexID, 0);
                            });
                        }
                    });
                }
            });
        });
    });
}

void RTFExportLongStyle(benchmark::State& state)
{
    MeasureConversion(state, 'WORD', LongStyle(state.range()), 'RTF ');
}

}  // namespace

BENCHMARK(RTFImport)->Apply(GrowingSizes);
BENCHMARK(RTFExportLongStyle)->Apply(GrowingSizes);
BENCHMARK(RTFExport)->Apply(GrowingSizes);
