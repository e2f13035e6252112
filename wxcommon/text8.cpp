#include "wxcommon/text8.h"

#include <wx/strconv.h>

static wxCSConv& Cp1252()
{
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

wxString FromBytes(const std::string& bytes)
{
    return wxString(bytes.data(), Cp1252(), bytes.size());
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
        out += one.length() > 0 ? std::string(one.data(), one.length()) : std::string("?");
    }
    return out;
}
