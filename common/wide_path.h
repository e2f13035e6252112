#pragma once
// Windows only: the wide text the system's W functions take.
#include <string>

// A UTF-8 text (a path of common/file_path.h, or any other text) as UTF-16.
std::wstring WidePath(const std::string& utf8);
