#pragma once
#include <cstdint>

// Plain numbers shared by the database layer and both programs.
using VariableId = std::int32_t;       // vars.id; also the number written into "LOG.SET"
using ModelNumber = std::int32_t;      // models.modelId
using SizeCode = std::int32_t;         // vars.size: 1 s8, 2 s16, 4 s32, 5 u8, 6 u16, 8 u32, 20+ not Modbus
using DatabaseVersion = std::int32_t;  // first 4 bytes of a database file, little-endian; -1 = none

// The largest size code any list query takes.
constexpr std::int32_t MaxListedSizeCode = 10;
