#include "wxcommon/text8.h"

#include <wx/strconv.h>

static wxCSConv& Cp1252()
{
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

// Windows-1252 assigns no character to these five bytes; Windows reads each as the control
// character of the same number, and so does this, both ways.
static bool IsUnassigned(unsigned code)
{
    return code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 || code == 0x9D;
}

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

wxString FromBytes(const char* bytes)
{
    return bytes ? FromBytes(std::string(bytes)) : wxString();
}

std::string ToBytes(const wxString& text)
{
    const wxScopedCharBuffer whole = text.mb_str(Cp1252());
    if (whole.length() > 0 || text.empty())
        return std::string(whole.data(), whole.length());
    // Some character has no Windows-1252 byte: convert one at a time, '?' for those.
    std::string out;
    for (wxUniChar ch : text) {
        // The buffer points into the string's own conversion: the string must outlive it.
        const wxString single(ch);
        const wxScopedCharBuffer one = single.mb_str(Cp1252());
        if (one.length() > 0)
            out += std::string(one.data(), one.length());
        else
            out += IsUnassigned(ch.GetValue()) ? static_cast<char>(ch.GetValue()) : '?';
    }
    return out;
}
