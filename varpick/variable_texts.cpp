/*
 * Maps a variable's size code, mode flags and choice values to the short fixed texts that describe
 * it. The literals are marked with TRANSLATABLE.
 */
#include "varpick/variable_texts.h"

#include "common/translatable.h"

namespace varpick {

const char* const NotAvailableText = TRANSLATABLE("n/a");

const char* SizeCodeName(SizeCode code)
{
    switch (code) {
    case SizeCodeS8: return TRANSLATABLE("s8");
    case SizeCodeS16: return TRANSLATABLE("s16");
    case SizeCodeS32: return TRANSLATABLE("s32");
    case SizeCodeU8: return TRANSLATABLE("u8");
    case SizeCodeU16: return TRANSLATABLE("u16");
    case SizeCodeU32: return TRANSLATABLE("u32");
    default: return NotAvailableText;
    }
}

const char* ModeText(bool loggable, bool setable)
{
    // Setable wins over loggable, so (true, true) and (false, true) both give "R/W".
    if (setable)
        return TRANSLATABLE("R/W");
    if (loggable)
        return TRANSLATABLE("R");
    return NotAvailableText;
}

std::string ChoiceText(std::int32_t value, const std::string& title)
{
    // For value 3 and title "Off" this gives " 3=Off"; the leading space separates the choice from
    // the text before it.
    return " " + std::to_string(value) + "=" + title;
}

}  // namespace varpick
