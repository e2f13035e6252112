#include "varpick/local_date.h"

namespace varpick {

// The C runtime's 64-bit time functions: its plain time_t is 32 bits in the 32-bit programs.
std::int64_t SecondsNow()
{
    return static_cast<std::int64_t>(_time64(nullptr));
}

bool LocalTime(std::int64_t seconds, std::tm& local)
{
    const __time64_t moment = static_cast<__time64_t>(seconds);
    return _localtime64_s(&local, &moment) == 0;
}

}  // namespace varpick
