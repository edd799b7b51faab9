/*
 * Streams a whole translation document and tells the caller's invoker how far the writing is.
 * Writing puts out the style sheet, then the sheets, then the named references, under nested tasks
 * that map each step's own 0 to 1 onto a slice of the caller's scale. Reading appends to the same
 * lists block by block. Parts share the document's task stack while they write, so BeginTask and
 * EndTask must pair up.
 */
#include "kit/doc/TranslatorDoc.h"

#include "kit/doc/ModelSupport.h"
#include "kit/doc/TranslatorPart_SS.h"
#include "kit/doc/TranslatorPart_Table.h"
#include "kit/doc/TranslatorPart_WP.h"
#include "platform/app/Invoker.h"

namespace {

constexpr int32 kActiveSheetID = '.asi';

constexpr uint32 kProgressRangeMessage = 'RANG';

// Writing takes the middle third of the caller's scale.
constexpr float kWritingStart = 0.33F;
constexpr float kWritingEnd = 0.67F;

}  // namespace

TTranslatorDoc::TTranslatorDoc(const BMessage* ioExtension)
{
    void* invoker = nullptr;
    if (ioExtension && ioExtension->FindPointer("progress_invoker", &invoker) == B_OK)
        fInvoker = static_cast<BInvoker*>(invoker);
}

TTranslatorDoc::~TTranslatorDoc()
{
    SendProgress("Translation complete. (Cleaning up...)", kNoPercentage);
}

status_t TTranslatorDoc::Write(TBlockStreamWriter& writer)
{
    // The style sheet counts as much as a sheet.
    const float share = 1 / float(Sheets() + 1);

    BeginTask("Translating ", kWritingStart, kWritingEnd);
    BeginTask("Styles ", 0, share);
    // Set before the sheets are written, because their cells get the table from
    // WrittenStylesTable, and so can refer to styles by index, only once this holds.
    fStylesWritten |= fStyles.Write(writer) == B_OK;
    EndTask();
    if (writer.Error() == B_OK)
        WriteSheets(writer, share);
    for (const TNamedReference& name : fNames)
        name.Write(writer);
    EndTask();
    return writer.Error();
}

void TTranslatorDoc::WriteSheets(TBlockStreamWriter& writer, float share)
{
    BeginTask("Sheet: ", share, 1);
    writer.WriteInt32(kActiveSheetID, fActiveSheet);
    writer.WriteInt32(kCountID, Sheets());
    for (int32 i = 0; i < Sheets() && writer.Error() == B_OK; i++) {
        const TTranslatorSheet& sheet = *fSheets[i];
        BeginTask(sheet.SheetName().value_or("") + " ", float(i + 1) * share, float(i + 2) * share);
        sheet.Write(writer);
        EndTask();
    }
    EndTask();
}

status_t TTranslatorDoc::Read(TBlockStreamReader& reader)
{
    return reader.ForEachRemainingBlock([&](int32 id) {
        switch (id) {
        case kStyleSheetID: fStyles.Read(reader); break;
        case kActiveSheetID: reader.ReadInt32(&fActiveSheet); break;
        // The sheet joins the list before it is read, so one that fails halfway still counts in
        // Sheets().
        case kSheetID: fSheets.emplace_back(std::make_unique<TTranslatorSheet>())->Read(reader, *this); break;
        case kNamedReferenceID: fNames.emplace_back().Read(reader); break;
        }
    });
}

std::unique_ptr<TTranslatorPart> TTranslatorDoc::ReadPart(TBlockStreamReader& reader)
{
    std::unique_ptr<TTranslatorPart> part;
    reader.ForEachBlock([&](int32 id) {
        if (id != kKindID)
            return;
        // ReadData takes the rest of the chunk, so the kind must come ahead of the content, as
        // TTranslatorPart::Write puts it. After an unknown kind the loop goes on, and a later kind
        // block may still make a part.
        part = CreatePart(ReadCode(reader));
        if (part)
            part->ReadData(reader);
    });
    return part;
}

std::unique_ptr<TTranslatorPart> TTranslatorDoc::CreatePart(uint32 kind)
{
    switch (kind) {
    case kWordKind: return std::make_unique<TTranslatorPart_WP>(*this);
    case kSpreadsheetKind: return std::make_unique<TTranslatorPart_SS>(*this);
    case kTableKind: return std::make_unique<TTranslatorPart_Table>(*this);
    default: return nullptr;
    }
}

TTranslatorSheet* TTranslatorDoc::SheetPtr(int32 index) const
{
    return OwnedItemAt(fSheets, index);
}

void TTranslatorDoc::AddSheet(std::unique_ptr<TTranslatorSheet> sheet)
{
    fSheets.push_back(std::move(sheet));
}

const TNamedReference* TTranslatorDoc::NamedReferencePtr(int32 index) const
{
    return ItemAt(fNames, index);
}

void TTranslatorDoc::AddNamedReference(TNamedReference reference)
{
    fNames.push_back(std::move(reference));
}

void TTranslatorDoc::SendProgress(std::optional<std::string_view> label, float percentage) const
{
    if (!fInvoker)
        return;
    // A copy, since AddString and AddFloat append: on the invoker's own message the labels and
    // percentages would pile up from call to call.
    BMessage message = fInvoker->Message() ? *fInvoker->Message() : BMessage();
    if (label)
        message.AddString("label", *label);
    if (percentage >= 0)
        message.AddFloat("percentage", percentage);
    fInvoker->Invoke(&message);
}

void TTranslatorDoc::SendProgressRange(float start, float end) const
{
    if (!fInvoker)
        return;
    BMessage message(kProgressRangeMessage);
    message.AddFloat("start", start);
    message.AddFloat("end", end);
    fInvoker->Invoke(&message);
}

void TTranslatorDoc::BeginTask(std::string_view name, float start, float end)
{
    TTaskInfo task = {std::string(name), start, end};
    // Only the outermost task keeps its range as given. With one sheet, "Styles " asks for 0 to
    // 0.5 inside 0.33 to 0.67 and becomes "Translating Styles " from 0.33 to 0.5.
    if (!fTasks.empty()) {
        const TTaskInfo& outer = fTasks.back();
        task.name.insert(0, outer.name);
        task.start = outer.start + (outer.end - outer.start) * start;
        task.end = outer.start + (outer.end - outer.start) * end;
    }
    // The range goes out before the 0, which the receiver must count within the new slice.
    SendProgressRange(task.start, task.end);
    fTasks.push_back(std::move(task));
    SendTaskProgress(0);
}

void TTranslatorDoc::SendTaskProgress(float percentage) const
{
    if (const std::string* name = CurrentTaskName())
        SendProgress(*name, percentage);
}

void TTranslatorDoc::EndTask()
{
    // The 1 belongs to the ending task's slice, so it is sent before the outer range is restored.
    // With no task open it is still sent, and nothing is popped.
    SendProgress(std::nullopt, 1);
    if (!fTasks.empty())
        fTasks.pop_back();
    if (!fTasks.empty())
        SendProgressRange(fTasks.back().start, fTasks.back().end);
}

// The name lives in the task stack: the pointer is good only until the next BeginTask or EndTask.
const std::string* TTranslatorDoc::CurrentTaskName(float* start, float* end) const
{
    if (fTasks.empty())
        return nullptr;
    if (start)
        *start = fTasks.back().start;
    if (end)
        *end = fTasks.back().end;
    return &fTasks.back().name;
}
