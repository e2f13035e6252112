/*
 * The POSIX side of local_date.h uses time_t directly. LocalTime refuses seconds that time_t
 * cannot hold, then converts them with the reentrant localtime_r.
 */
#include "varpick/local_date.h"

#include <limits>

namespace varpick {

std::int64_t SecondsNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

bool LocalTime(std::int64_t seconds, std::tm& local)
{
    if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
        return false;
    const std::time_t moment = static_cast<std::time_t>(seconds);
    return localtime_r(&moment, &local) != nullptr;
}

}  // namespace varpick
