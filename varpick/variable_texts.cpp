#include "varpick/variable_texts.h"

const char* SizeCodeName(SizeCode code)
{
    switch (code) {
    case 1: return "s8";
    case 2: return "s16";
    case 4: return "s32";
    case 5: return "u8";
    case 6: return "u16";
    case 8: return "u32";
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
