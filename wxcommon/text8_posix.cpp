// Windows-1252, the code page of the programs' files on Western Windows systems, where they come from.
#include "wxcommon/text8.h"

#include <wx/strconv.h>

namespace {

wxCSConv& Cp1252()
{
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

// Windows-1252 assigns no character to these five bytes; Windows reads each as the control
// character of the same number, and so does this, both ways.
bool IsUnassigned(unsigned code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

}  // namespace

wxString FromBytes(const std::string& bytes)
{
    const wxString whole(bytes.data(), Cp1252(), bytes.size());
    if (!whole.empty() || bytes.empty())
        return whole;
    // An unassigned byte fails the whole conversion: convert one byte at a time.
    wxString out;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        out += IsUnassigned(code) ? wxString(wxUniChar(static_cast<unsigned>(code))) : wxString(&byte, Cp1252(), 1);
    }
    return out;
}

std::optional<std::string> ToBytes(const wxString& text)
{
    const wxScopedCharBuffer whole = text.mb_str(Cp1252());
    if (whole.length() > 0 || text.empty())
        return std::string(whole.data(), whole.length());
    // The whole conversion fails on an unassigned character or one without a byte: one at a time.
    std::string out;
    for (wxUniChar ch : text) {
        if (IsUnassigned(ch.GetValue())) {
            out += static_cast<char>(ch.GetValue());
            continue;
        }
        // The buffer points into the string's own conversion: the string must outlive it.
        const wxString single(ch);
        const wxScopedCharBuffer one = single.mb_str(Cp1252());
        if (one.length() != 1)
            return std::nullopt;
        out += one.data()[0];
    }
    return out;
}
