#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Sets an environment variable of this process, or removes it for nullopt.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);
// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> Environment(const std::string& name);

// True when the toolkit takes the system language from the language variables (LANG and the
// others) of the process: not on Windows, where it comes from the user's settings, which Wine
// sets from LANG when it starts.
constexpr bool LanguageFollowsEnvironment()
{
#ifdef _WIN32
    return false;
#else
    return true;
#endif
}

// How many bytes this process has read from files so far (Linux: "rchar" of /proc/self/io; Windows:
// the process's read transfer count, under Wine the Linux count); nullopt where none is kept.
std::optional<std::uint64_t> BytesReadByThisProcess();

// The code page of the programs' 8-bit texts in this run (wxcommon/text8.h): Windows-1252 on Linux;
// on Windows the system's ANSI code page, which Wine takes from the locale of the run (LC_ALL).
unsigned SettingsCodePage();
// The code page this run was started for: ZERLA_TEST_CODE_PAGE (tests/CMakeLists.txt starts the
// Central European runs with 1250), else 1252.
unsigned ExpectedCodePage();
