// The Linux side of common/local_time.h.
#include "common/local_time.h"

void LocalTime(std::time_t when, std::tm& local)
{
    localtime_r(&when, &local);
}
