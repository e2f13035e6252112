#pragma once
#include <cstdint>
#include <string>

#include "vardb/types.h"

namespace varpick {

// The fixed texts that describe a variable, shared by the Information box and the CSV export. The
// window looks them up in the translation catalog; the export writes them as they are.

// "n/a": what stands for a value that a variable does not have.
extern const char* const NotAvailableText;

// "s8", "s16", "s32", "u8", "u16" or "u32"; "n/a" for any other code.
const char* SizeCodeName(SizeCode code);

// "R/W" for a writable variable, "R" for one that can only be logged, "n/a" for neither.
const char* ModeText(bool loggable, bool setable);

// One choice as it is listed after the information text: " value=title", the title's bytes as given.
std::string ChoiceText(std::int32_t value, const std::string& title);

}  // namespace varpick
