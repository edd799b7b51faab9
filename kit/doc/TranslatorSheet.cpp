#include "kit/doc/TranslatorSheet.h"

#include "kit/doc/ModelSupport.h"

namespace {

constexpr int32 kHeaderPartID = 'head';
constexpr int32 kFooterPartID = 'foot';
constexpr int32 kMarginsID = 'marg';
constexpr int32 kPaginatedID = 'page';

}  // namespace

void TTranslatorSheet::SetMainPart(std::unique_ptr<TTranslatorPart> part)
{
    fMain = std::move(part);
    if (fMain)
        fKind = fMain->PartKind();
}

status_t TTranslatorSheet::Write(TBlockStreamWriter& writer) const
{
    writer.BeginChunk(kSheetID);
    WriteCode(writer, kKindID, fMain ? fMain->PartKind() : writer.MinorKind());
    WriteStringIfSet(writer, kNameID, fName);
    if (fMain)
        fMain->Write(writer, kMainPartID);
    if (fHeader)
        fHeader->Write(writer, kHeaderPartID);
    if (fFooter)
        fFooter->Write(writer, kFooterPartID);
    if (fMargins)
        writer.WriteRect(kMarginsID, *fMargins);
    if (fPaginated)
        writer.WriteBool(kPaginatedID, *fPaginated);
    return writer.EndChunk(kSheetID);
}

status_t TTranslatorSheet::Read(TBlockStreamReader& reader, TTranslatorDoc& doc)
{
    const auto readPart = [&](auto setPart) {
        if (std::unique_ptr<TTranslatorPart> part = doc.ReadPart(reader))
            (this->*setPart)(std::move(part));
    };

    fKind = reader.MinorKind();
    return reader.ForEachBlock([&](int32 id) {
        switch (id) {
        case kKindID: fKind = ReadCode(reader); break;
        case kNameID: fName = reader.ReadString(); break;
        case kMainPartID: readPart(&TTranslatorSheet::SetMainPart); break;
        case kHeaderPartID: readPart(&TTranslatorSheet::SetHeaderPart); break;
        case kFooterPartID: readPart(&TTranslatorSheet::SetFooterPart); break;
        case kMarginsID: reader.ReadRect(&fMargins.emplace()); break;
        case kPaginatedID: reader.ReadBool(&fPaginated.emplace()); break;
        }
    });
}
