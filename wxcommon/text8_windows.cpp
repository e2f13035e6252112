// The system's ANSI code page: the code page of the files that Windows programs of earlier
// installations wrote on this system, and of the texts a user of it expects to keep.
#include "wxcommon/text8.h"

#include <wx/msw/wrapwin.h>

wxString FromBytes(const std::string& bytes)
{
    if (bytes.empty())
        return wxString();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return wxString();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wxString(wide.data(), wide.size());
}

std::optional<std::string> ToBytes(const wxString& text)
{
    if (text.empty())
        return std::string();
    const std::wstring wide = text.ToStdWstring();
    const int size = static_cast<int>(wide.size());
    // Without WC_NO_BEST_FIT_CHARS a character without a byte would become a look-alike ('L' for 'Ł')
    // and not count as failed. UTF-8 as the ANSI code page takes neither that flag nor the question.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const askUsedDefault = utf8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, askUsedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, bytes.data(), length, nullptr, askUsedDefault);
    if (usedDefault)
        return std::nullopt;
    return bytes;
}
