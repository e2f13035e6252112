#pragma once
#include <ctime>

// Fills local with the calendar time of when in the local time zone, as std::localtime does but
// without its shared buffer; when the time cannot be converted, local holds no usable date. Each
// platform has its side in local_time_posix.cpp or local_time_windows.cpp.
void LocalTime(std::time_t when, std::tm& local);
