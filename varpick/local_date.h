#pragma once
#include <cstdint>
#include <ctime>

namespace varpick {

// Seconds since 1970-01-01 00:00 UTC, in 64 bits on every build: the time_t of the 32-bit Windows
// C runtime (msvcrt) has 32 bits and ends on 2038-01-19.
std::int64_t SecondsNow();

// The local calendar time of a moment given as SecondsNow counts; false when the C runtime cannot
// convert it.
bool LocalTime(std::int64_t seconds, std::tm& local);

}  // namespace varpick
