/*
 * Judges a sample by counting bytes, without parsing it. One function weighs control characters
 * against the rest, after passing the character sets that it accepts unseen; the other turns the
 * average number of delimiters on a line into a rating.
 */
#include "text/Sniffing.h"

#include "text/ByteCount.h"
#include "text/Conversion.h"

#include <algorithm>

namespace {

// Written without branches, so that counting it stays a loop of vector instructions.
bool IsControl(uchar byte)
{
    return (byte < ' ') & (byte != '\t') & (byte != '\n') & (byte != '\f') & (byte != '\r');
}

}  // namespace

bool IsPlainText(std::string_view sample, int32 conversion)
{
    switch (conversion) {
    case B_SJIS_CONVERSION:
    case B_EUC_CONVERSION:
    case B_JIS_CONVERSION:
    case B_UNICODE_CONVERSION:
    case B_KOI8R_CONVERSION: return true;
    case kAutomaticConversion:
        if (const int32 found = DetectConversion(sample); found == kAutomaticConversion
                                                          || found == B_UNICODE_CONVERSION
                                                          || found == B_UNICODE_LE_CONVERSION)
            return true;
        break;
    default: break;
    }

    constexpr int64 kTextPerControl = 10;
    const auto controls = int64(CountBytes(sample, IsControl));
    // Of 100 bytes, 9 controls pass (91 > 90) and 10 do not (90 < 100). An empty sample fails
    // here, but automatic conversion has accepted it above.
    return int64(sample.size()) - controls > kTextPerControl * controls;
}

float RateDelimitedText(std::string_view sample, bool* isTab)
{
    constexpr float kRatingByDelimitersPerLine[] = {0.01F, 0.01F, 0.4F, 0.5F, 0.6F, 0.75F, 0.8F};
    // Commas further apart than this are more likely those of prose.
    constexpr size_t kWidestCommaField = 30;
    constexpr float kProseRating = 0.3F;

    const auto count = [&](char byte) {
        return CountBytes(sample, [byte](uchar at) { return at == uchar(byte); });
    };
    // CR LF pairs raise both counts equally, so the larger one counts each line once.
    const size_t lines = std::max(count('\n'), count('\r'));
    const size_t tabs = count('\t');
    const size_t commas = count(',');
    *isTab = tabs > commas;

    // The division rounds down: 7 tabs on 2 lines give 3, rated 0.5. Without a line end the result
    // is 0, however many delimiters there are.
    const size_t perLine = lines == 0 ? 0 : std::max(tabs, commas) / lines;
    if (perLine > 1 && !*isTab && commas > 0 && sample.size() / commas > kWidestCommaField)
        return kProseRating;
    return kRatingByDelimitersPerLine[std::min(perLine, std::size(kRatingByDelimitersPerLine) - 1)];
}
