/*
 * Holds the one free-register counter of the process. ReserveRegisters draws on it and
 * ReleaseRegisters refills it.
 */
#include "varpick/register_budget.h"

namespace varpick {

namespace {

int availableRegisters = MaxRegisters;

}  // namespace

int RegistersForSize(std::int8_t sizeCode)
{
    if (sizeCode >= NonModbusSizeCode)
        return 0;
    return sizeCode == SizeCodeS32 || sizeCode == SizeCodeU32 ? 2 : 1;
}

int ReserveRegisters(std::int8_t sizeCode)
{
    const int cost = RegistersForSize(sizeCode);
    if (cost == 0)
        return 0;
    // The cost is checked before subtracting, so a reservation never takes the count below zero.
    if (cost > availableRegisters)
        return -1;
    availableRegisters -= cost;
    return cost;
}

void ReleaseRegisters(std::int8_t sizeCode)
{
    availableRegisters += RegistersForSize(sizeCode);
}

int FreeRegisterCount()
{
    return availableRegisters;
}

void ResetRegisters()
{
    availableRegisters = MaxRegisters;
}

}  // namespace varpick
