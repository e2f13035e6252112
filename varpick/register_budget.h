#pragma once
#include <cstdint>

#include "vardb/types.h"

namespace varpick {

// The Modbus register budget of the selected list: one counter of free registers for the whole
// process. A variable costs 2 registers for the 32-bit size codes (SizeCodeS32, SizeCodeU32), 1 for
// every other code below NonModbusSizeCode, and nothing for that code and above, which Modbus
// cannot carry.
constexpr int MaxRegisters = 20;

// Size codes enter the budget by their low 8 bits read as a signed value, so 200 counts as -56
// and 276 as 20.
inline std::int8_t NarrowSizeCode(SizeCode code) { return static_cast<std::int8_t>(code); }

// The cost of a size code: 0, 1 or 2; changes nothing.
int RegistersForSize(std::int8_t sizeCode);
// Takes the registers of one variable: 0 for a code Modbus cannot carry, -1 when they do not
// fit, otherwise the number taken (1 or 2). Only a taken cost changes the count.
int ReserveRegisters(std::int8_t sizeCode);
// Gives the registers of one variable back; the count has no upper bound.
void ReleaseRegisters(std::int8_t sizeCode);
int FreeRegisterCount();
// Back to MaxRegisters free.
void ResetRegisters();

}  // namespace varpick
