/*
 * Answers whether an add-on can translate an input, and wraps its converters in a native stream.
 * IdentifyInput checks the output asked for, then tries to open the input as a native stream; the
 * outcome decides whether the add-on's recognizer or its table of inputs supplies the description.
 * ImportToStream and ExportFromStream hand over to the converter, whose status becomes theirs.
 */
#include "kit/shell/Formats.h"

namespace {

status_t Describe(const translation_format& format, translator_info& info)
{
    info = {format.type, format.group, format.quality, format.capability, format.name, format.MIME};
    return B_OK;
}

}  // namespace

const translation_format* FindFormat(const translation_format* table, uint32 type)
{
    // A row of type 0 ends the table, so every table needs one, and a search for 0 gives null.
    for (; table->type != 0; table++) {
        if (table->type == type)
            return table;
    }
    return nullptr;
}

status_t IdentifyInput(const FormatTables& tables, BPositionIO& source, const translation_format* hint,
                       translator_info* info, uint32 outType,
                       const std::function<const translation_format*()>& recognize)
{
    if (!info)
        return B_NO_TRANSLATOR;
    info->quality = 0;
    // An outType of 0 asks for no particular output: it finds no row, yet is not refused.
    const translation_format* output = FindFormat(tables.outputs, outType);
    if (outType != 0 && !output)
        return B_NO_TRANSLATOR;

    TBlockStreamReader reader(source);
    if (reader.OpenStream() != B_OK) {
        // A hint replaces only the description; the input must still be recognized.
        const translation_format* foreign = recognize();
        return foreign ? Describe(hint ? *hint : *foreign, *info) : B_NO_TRANSLATOR;
    }

    // The array runs parallel to the outputs, so the row's distance from the first is its index.
    if (output && tables.isImport && tables.isImport[output - tables.outputs])
        return B_NO_TRANSLATOR;
    if (hint)
        return Describe(*hint, *info);
    // NativeFormat puts the kind in both type and group, so a row in which they differ is not
    // taken for a native one.
    const translation_format* native = FindFormat(tables.inputs, reader.MinorKind());
    return native && native->type == native->group ? Describe(*native, *info) : B_NO_TRANSLATOR;
}

bool StartsWith(BPositionIO& source, std::string_view signature)
{
    std::string start(signature.size(), '\0');
    return source.Seek(0, SEEK_SET) == 0 && source.ReadExactly(start.data(), start.size()) == B_OK
           && start == signature;
}

status_t ImportToStream(BPositionIO& destination, uint32 kind,
                        const std::function<status_t(TBlockStreamWriter&)>& importer)
{
    TBlockStreamWriter writer(destination);
    return writer.CreateStream(kSuiteGroup, kind) == B_OK ? importer(writer) : writer.Error();
}

status_t ExportFromStream(BPositionIO& source, const std::function<status_t(TBlockStreamReader&)>& exporter)
{
    TBlockStreamReader reader(source);
    return reader.OpenStream() == B_OK ? exporter(reader) : reader.Error();
}
