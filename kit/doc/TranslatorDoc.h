#pragma once

#include "kit/doc/NamedReference.h"
#include "kit/doc/TranslatorSheet.h"
#include "kit/style/TranslatorStylesTable.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BInvoker;
class BMessage;

// An open progress task. Its name carries the names of the tasks around it, and its range is
// absolute: a slice of the caller's scale from 0 to 1.
struct TTaskInfo {
    std::string name;
    float start;
    float end;
};

// The document of one translation. An importer fills it and calls Write; an exporter calls Read
// and walks it. It is not reused afterwards.
//
// Everything in the model is reached by count and index; an index out of range gives null.
class TTranslatorDoc {
public:
    // The percentage of a progress message that carries a label alone.
    static constexpr float kNoPercentage = -1;

    // Progress goes to the BInvoker under "progress_invoker" in `ioExtension`, if there is one.
    // That invoker must outlive the document.
    explicit TTranslatorDoc(const BMessage* ioExtension = nullptr);
    ~TTranslatorDoc();

    TTranslatorDoc(const TTranslatorDoc&) = delete;
    TTranslatorDoc& operator=(const TTranslatorDoc&) = delete;

    // Writes everything that follows the stream header, and freezes the style sheet.
    [[nodiscard]] status_t Write(TBlockStreamWriter& writer);

    // Reads the rest of an opened stream. What was read before a failure stays in the document.
    [[nodiscard]] status_t Read(TBlockStreamReader& reader);

    // Reads the part chunk that the reader's current block begins, up to its end. Gives null when the
    // chunk names no known kind of part; a failure is left in the reader.
    std::unique_ptr<TTranslatorPart> ReadPart(TBlockStreamReader& reader);

    // A new, empty part of this document; null for an unknown kind.
    std::unique_ptr<TTranslatorPart> CreatePart(uint32 kind);

    TTranslatorStylesTable& StylesTable() { return fStyles; }
    const TTranslatorStylesTable& StylesTable() const { return fStyles; }
    // The style sheet once Write has written it, and so every style of it, which from then on is written as
    // its index; null before.
    const TTranslatorStylesTable* WrittenStylesTable() const { return fStylesWritten ? &fStyles : nullptr; }

    // Whether Read keeps the text that a cell of a number, boolean, time, error or formula displays. An
    // exporter that writes such a cell from its value, or its formula and result, alone leaves the texts out,
    // which spares reading one for nearly every cell of a large spreadsheet.
    bool ReadsValueTexts() const { return fReadsValueTexts; }
    void SetReadsValueTexts(bool reads) { fReadsValueTexts = reads; }

    int32 Sheets() const { return int32(fSheets.size()); }
    TTranslatorSheet* SheetPtr(int32 index) const;
    void AddSheet(std::unique_ptr<TTranslatorSheet> sheet);

    // The index is kept as given: it need not name a sheet.
    int32 ActiveSheetIndex() const { return fActiveSheet; }
    void SetActiveSheetIndex(int32 index) { fActiveSheet = index; }

    int32 NamedReferences() const { return int32(fNames.size()); }
    const TNamedReference* NamedReferencePtr(int32 index) const;
    void AddNamedReference(TNamedReference reference);

    // Sends a copy of the invoker's message with "label", when one is given, and "percentage",
    // when that is at least 0.
    void SendProgress(std::optional<std::string_view> label, float percentage) const;

    // Sends a 'RANG' message: the slice of the scale to which the next percentages refer.
    void SendProgressRange(float start, float end) const;

    // Opens a task over a range that is relative to the current task. Tasks nest strictly.
    void BeginTask(std::string_view name, float start, float end);
    void SendTaskProgress(float percentage) const;
    void EndTask();

    // The current task's full name, and its range through the pointers that are not null. Without
    // an open task there is no name and the range is left alone.
    const std::string* CurrentTaskName(float* start = nullptr, float* end = nullptr) const;

private:
    void WriteSheets(TBlockStreamWriter& writer, float share);

    BInvoker* fInvoker = nullptr;
    TTranslatorStylesTable fStyles;  // before the sheets, which refer to its styles
    std::vector<std::unique_ptr<TTranslatorSheet>> fSheets;
    int32 fActiveSheet = 0;
    std::vector<TNamedReference> fNames;
    std::vector<TTaskInfo> fTasks;
    bool fStylesWritten = false;
    bool fReadsValueTexts = true;
};
