#include "kit/shell/Formats.h"

const translation_format* FindFormat(const translation_format* table, uint32 type)
{
    for (; table->type != 0; table++) {
        if (table->type == type)
            return table;
    }
    return nullptr;
}

status_t DescribeFormat(const translation_format* format, translator_info& info)
{
    if (!format)
        return B_NO_TRANSLATOR;
    info.type = format->type;
    info.group = format->group;
    info.quality = format->quality;
    info.capability = format->capability;
    info.name = format->name;
    info.MIME = format->MIME;
    return B_OK;
}
