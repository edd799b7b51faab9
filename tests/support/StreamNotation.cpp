/*
 * Turns the text notation into the bytes of a native stream. BuildStream writes the header, then a
 * NotationParser consumes the notation from the front of fRest and appends blocks to the same
 * ByteWriter. Each block starts with its id, followed by a kind and, for a value, its data.
 */
#include "tests/support/StreamNotation.h"

#include "platform/support/Bytes.h"

#include <stdexcept>

namespace {

class NotationParser {
public:
    NotationParser(std::string_view notation, ByteWriter& out) : fRest(notation), fOut(out) {}

    void Parse()
    {
        // The ids of the chunks still open, innermost last, because an end block repeats the id of
        // its chunk.
        std::vector<uint32> open;
        while (!fRest.empty()) {
            if (TakeIf(" ") || TakeIf("\n"))
                continue;
            if (TakeIf("}")) {
                // With no chunk open the index wraps around to the largest size_t, so at() throws.
                fOut.U32(open.at(open.size() - 1)).U32('CHK-');
                open.pop_back();
                continue;
            }
            // A digit counts as a number only right before '=': "1=5" has the id 1, while "col#=5"
            // takes four characters.
            const uint32 id = fRest.substr(1).starts_with('=') ? Take(1)[0] - '0' : Code(Take(4));
            fOut.U32(id);
            if (TakeIf("{")) {
                fOut.U32('CHK+');
                open.push_back(id);
            } else if (TakeIf("=")) {
                ParseValue();
            } else {
                throw std::runtime_error("no value before " + std::string(fRest));
            }
        }
    }

private:
    static uint32 Code(std::string_view text)
    {
        // The first character ends up in the highest byte, so "WORD" gives the same number as
        // 'WORD'.
        uint32 code = 0;
        for (const char c : text)
            code = code << 8 | uint8(c);
        return code;
    }

    std::string Take(size_t count)
    {
        std::string taken(fRest.substr(0, count));
        fRest.remove_prefix(taken.size());
        return taken;
    }

    // Consumes the text only if it matches; the emptiness test is there to make Take() part of the
    // condition.
    bool TakeIf(std::string_view text) { return fRest.starts_with(text) && !Take(text.size()).empty(); }

    void ParseValue()
    {
        if (TakeIf("\""))
            PutSized('CSTR', ParseText() + '\0');
        else if (TakeIf("r\""))
            PutSized('RAWT', ParseText());
        else if (TakeIf("("))
            ParseCoordinates();
        else
            PutScalar(Take(fRest.find_first_of(" \n}")));
    }

    std::string ParseText()
    {
        std::string text;
        // If the closing quote is missing, Take(1) comes back empty at the end and at(0) throws,
        // which ends the loop.
        while (!TakeIf("\"")) {
            if (TakeIf("\\n"))
                text += '\n';
            else if (TakeIf("\\t"))
                text += '\t';
            else if (TakeIf("\\x"))
                text += char(std::stoi(Take(2), nullptr, 16));
            else
                text += Take(1).at(0);
        }
        return text;
    }

    void ParseCoordinates()
    {
        // One comma before the parenthesis makes a point, as in "(1,2)"; any other number makes a
        // rectangle.
        const bool isPoint = std::count(fRest.begin(), fRest.begin() + fRest.find(')'), ',') == 1;
        fOut.U32(isPoint ? 'BPNT' : 'RECT');
        do
            fOut.F32(std::stof(Take(fRest.find_first_of(",)"))));
        while (Take(1) == ",");
    }

    void PutScalar(const std::string& word)
    {
        // The order matters: "true" would otherwise pass for a code, and "1.5f" for a double
        // because of its point. The number parsers stop at the suffix, so "12s" gives 12.
        if (word == "true" || word == "false")
            fOut.U32('BOOL').U32(word == "true");
        else if (word.at(0) != '-' && (word[0] < '0' || word[0] > '9'))
            fOut.U32('LONG').U32(Code(word));
        else if (word.ends_with('s'))
            fOut.U32('SHRT').I32(std::stoi(word));
        else if (word.ends_with('f'))
            fOut.U32('FLOT').F32(std::stof(word));
        else if (word.find('.') != word.npos)
            fOut.U32('DBLE').F64(std::stod(word));
        else
            fOut.U32('LONG').I32(std::stoi(word));
    }

    void PutSized(uint32 kind, const std::string& bytes)
    {
        // The size leaves out the padding, which fills up to a multiple of four: 5 bytes get 3
        // zeros, 8 get none.
        fOut.U32(kind).U32(uint32(bytes.size())).Text(bytes).Zeros(-bytes.size() & 3);
    }

    std::string_view fRest;
    ByteWriter& fOut;
};

}  // namespace

std::string BuildStream(uint32 kind, std::string_view notation)
{
    ByteWriter out;
    out.Text("Block Stream").U32(1).U32(256).U32('VESK').U32(kind);
    NotationParser(notation, out).Parse();
    return std::string(AsText(out.Span()));
}
