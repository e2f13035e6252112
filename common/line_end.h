#pragma once
#include <cstddef>

// The line end of the files other programs read byte for byte ("pref.set", "LOG.SET", the CSV
// export): CR LF on every platform, written in binary mode.
inline constexpr char LineEnd[] = "\r\n";
inline constexpr std::size_t LineEndLength = sizeof LineEnd - 1;
