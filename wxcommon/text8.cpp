/*
 * A null C string is passed on as an empty text.
 */
#include "wxcommon/text8.h"

wxString FromBytes(const char* bytes)
{
    return bytes ? FromBytes(std::string(bytes)) : wxString();
}
