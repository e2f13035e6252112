#pragma once
#include <cstdint>

// Plain numbers shared by the database layer and both programs.
using VariableId = std::int32_t;       // vars.id; also the number written into "LOG.SET"
using ModelNumber = std::int32_t;      // models.modelId
using SizeCode = std::int32_t;         // vars.size; the named codes are below
using DatabaseVersion = std::int32_t;  // first 4 bytes of a database file, little-endian; -1 = none

// The size codes of the integer types Modbus carries, as vars.size stores them.
constexpr SizeCode SizeCodeS8 = 1;
constexpr SizeCode SizeCodeS16 = 2;
constexpr SizeCode SizeCodeS32 = 4;
constexpr SizeCode SizeCodeU8 = 5;
constexpr SizeCode SizeCodeU16 = 6;
constexpr SizeCode SizeCodeU32 = 8;
// The first size code of a type Modbus cannot carry: this code and every larger one.
constexpr SizeCode NonModbusSizeCode = 20;
// The largest size code any list query takes.
constexpr SizeCode MaxListedSizeCode = 10;
