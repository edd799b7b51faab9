#pragma once

#include "kit/doc/TranslatorPart.h"
#include "kit/style/StyleRef.h"
#include "platform/interface/Bitmap.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// An object anchored at a one-byte placeholder in the text of a word-processing part, which owns
// it. The base class itself stands for the kinds that the kit does not know.
class TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'sc\?\?';

    virtual ~TSpecialCharacter() = default;

    virtual uint32 Kind() const { return kKind; }

    int32 Offset() const { return fOffset; }
    void SetOffset(int32 offset) { fOffset = offset; }

    // What to show in place of the placeholder. Only a stream can supply it.
    const std::optional<std::string>& Text() const { return fText; }

    // Writes a 'misc' chunk.
    status_t Write(TBlockStreamWriter& writer) const;

    // Reads what follows the kind in a 'misc' chunk, skipping the blocks that it does not know.
    status_t ReadData(TBlockStreamReader& reader, TTranslatorDoc& doc);

protected:
    // Failures stay in the writer or the reader.
    virtual void WriteData(TBlockStreamWriter&) const {}
    virtual void ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc);

private:
    int32 fOffset = 0;
    std::optional<std::string> fText;
};

// A floating frame with content, a style and a picture, each of them optional.
class TSpecialCharacter_Frame final : public TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'scFR';

    uint32 Kind() const override { return kKind; }

    TTranslatorPart* FramePart() const { return fPart.get(); }
    void SetFramePart(std::unique_ptr<TTranslatorPart> part) { fPart = std::move(part); }

    const TTranslatorStyle* FrameStyle() const { return fStyle.Get(); }
    void SetFrameStyle(TStyleRef style) { fStyle = std::move(style); }

    const BBitmap* FrameImage() const { return fImage.get(); }
    void SetFrameImage(std::unique_ptr<BBitmap> image) { fImage = std::move(image); }

private:
    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc) override;
    void ReadFrame(TBlockStreamReader& reader, TTranslatorDoc& doc);

    std::unique_ptr<TTranslatorPart> fPart;
    TStyleRef fStyle;
    std::unique_ptr<BBitmap> fImage;
};

// A footnote or an endnote.
class TSpecialCharacter_Footnote final : public TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'scFN';

    uint32 Kind() const override { return kKind; }

    TTranslatorPart* ContentPart() const { return fContent.get(); }
    void SetContentPart(std::unique_ptr<TTranslatorPart> part) { fContent = std::move(part); }

    const std::optional<std::string>& CustomMark() const { return fMark; }
    void SetCustomMark(std::optional<std::string> mark) { fMark = std::move(mark); }

    bool IsEndnote() const { return fIsEndnote; }
    void SetIsEndnote(bool isEndnote) { fIsEndnote = isEndnote; }

    bool AutoNumber() const { return fAutoNumber; }
    void SetAutoNumber(bool autoNumber) { fAutoNumber = autoNumber; }

private:
    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc) override;

    std::unique_ptr<TTranslatorPart> fContent;
    std::optional<std::string> fMark;
    bool fAutoNumber = true;
    bool fIsEndnote = false;
};

// A horizontal rule.
class TSpecialCharacter_Rule final : public TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'scHR';

    uint32 Kind() const override { return kKind; }
};

// A break. Its kind is the suite's business; the model only carries it.
class TSpecialCharacter_Break final : public TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'scBR';

    uint32 Kind() const override { return kKind; }

    int32 BreakKind() const { return fBreakKind; }

private:
    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc) override;

    int32 fBreakKind = 0;
};

// The number of the page on which the placeholder falls.
class TSpecialCharacter_PageNumber final : public TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'scPG';

    uint32 Kind() const override { return kKind; }
};

// A formula field. Its three texts are the suite's business; the model only carries them.
class TSpecialCharacter_Formula final : public TSpecialCharacter {
public:
    static constexpr uint32 kKind = 'scFM';

    uint32 Kind() const override { return kKind; }

private:
    void WriteData(TBlockStreamWriter& writer) const override;
    void ReadBlock(TBlockStreamReader& reader, int32 id, TTranslatorDoc& doc) override;

    std::array<std::optional<std::string>, 3> fTexts;
};
