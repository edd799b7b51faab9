#pragma once

#include "platform/support/Types.h"

#include <optional>
#include <string>

class TBlockStreamReader;
class TBlockStreamWriter;

// A name that is defined for the whole document. In a workbook the description is the name's
// definition, as formula text.
class TNamedReference {
public:
    const std::optional<std::string>& Name() const { return fName; }
    void SetName(std::optional<std::string> name) { fName = std::move(name); }

    const std::optional<std::string>& Description() const { return fDescription; }
    void SetDescription(std::optional<std::string> text) { fDescription = std::move(text); }

    // Writes a '.nam' chunk. An absent text reads back as an empty one.
    status_t Write(TBlockStreamWriter& writer) const;

    // Reads the '.nam' chunk that the reader's current block begins.
    status_t Read(TBlockStreamReader& reader);

private:
    std::optional<std::string> fName;
    std::optional<std::string> fDescription;
};
