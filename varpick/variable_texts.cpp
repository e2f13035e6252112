#include "varpick/variable_texts.h"

const char* SizeCodeName(SizeCode code)
{
    switch (code) {
    case SizeCodeS8: return "s8";
    case SizeCodeS16: return "s16";
    case SizeCodeS32: return "s32";
    case SizeCodeU8: return "u8";
    case SizeCodeU16: return "u16";
    case SizeCodeU32: return "u32";
    default: return "n/a";
    }
}

const char* ModeText(bool loggable, bool setable)
{
    if (setable)
        return "R/W";
    if (loggable)
        return "R";
    return "n/a";
}

std::string ChoiceText(std::int32_t value, const std::string& title)
{
    return " " + std::to_string(value) + "=" + title;
}
