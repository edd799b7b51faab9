#pragma once

#include "kit/doc/TranslatorPart_WP.h"
#include "rtf/StyleMakerRTF.h"

// The formatting that is in force at one point of an RTF file.
struct TFormatRTF {
    char_prop character;
    para_prop paragraph;
    std::shared_ptr<const TTabTable> tabs;  // null until the paragraph has a tab stop
};

// Fills one word-processing part: the body, the header or the footer. Each change of character formatting
// closes a style run over the text since the last one. A paragraph has one set of paragraph properties, those
// in force where it ends, so paragraph runs begin and end with paragraphs. A part whose formatting is the
// default throughout has no runs.
class TPartBuilderRTF {
public:
    // The document and the maker must outlive the builder.
    TPartBuilderRTF(TTranslatorDoc& doc, TStyleMakerRTF& styles);

    // Appends text in the character set of `conversion`. A character may be spread over several calls.
    void addToMimeBuffer(std::string_view bytes, int32 conversion);

    // Sets the formatting of the text that follows.
    void SetFormat(const TFormatRTF& format);

    // Another part takes the text for a while. The paragraph under way goes on when this one takes it back.
    void Pause();

    // The part's text is complete: its last paragraph takes the properties in force now, and the runs reach
    // the end of the text.
    void CloseRuns();

    // Closes the runs and hands the part over; the builder is then of no further use.
    std::unique_ptr<TTranslatorPart_WP> TakePart();

private:
    bool paraStyleChange(const TFormatRTF& format) const;
    void TakeParagraphProps();
    bool charStyleChange(const TFormatRTF& format) const;
    void UpdateCurrentParagraphProps(const TFormatRTF& format);
    void UpdateCurrentCharacterProps(const TFormatRTF& format);
    void CloseParagraphRun();
    void CloseParagraphRunAt(int32 end);
    void CloseCharacterRun();
    void flushMimeBuffer();
    void convertBufferToUTF8();

    TStyleMakerRTF& fStyles;
    std::unique_ptr<TTranslatorPart_WP> fPart;

    TFormatRTF fApplied;
    // Within a paragraph, its paragraph properties are those that the paragraph takes if it ends now. At the
    // start of one, where a change takes effect at once, they are those of fApplied.
    TFormatRTF fInForce;
    bool fParagraphChanged = false;  // they differ from fApplied
    bool fAtParagraphStart = true;
    int32 fParagraphRunStart = 0;
    int32 fCharacterRunStart = 0;

    std::string fPending;  // not yet converted
    int32 fPendingConversion = 0;
    std::string fUTF8;
};
