#include "tests/support/environment.h"

#include <cstdlib>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

void SetEnvironment(const std::string& name, const std::optional<std::string>& value)
{
#ifdef _WIN32
    // An empty value removes the variable.
    _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
#endif
}

std::optional<std::string> Environment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The "rchar" line of a Linux process's /proc/self/io: the bytes its read calls have returned.
static std::optional<std::uint64_t> ReadCharacters(const char* path)
{
    std::ifstream io(path);
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:")
            return value;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> BytesReadByThisProcess()
{
#ifdef _WIN32
    IO_COUNTERS counters{};
    if (GetProcessIoCounters(GetCurrentProcess(), &counters) && counters.ReadTransferCount > 0)
        return counters.ReadTransferCount;
    // Wine counts nothing there; its programs are Linux processes, whose /proc it shows on drive Z:.
    return ReadCharacters("Z:\\proc\\self\\io");
#else
    return ReadCharacters("/proc/self/io");
#endif
}

unsigned SettingsCodePage()
{
#ifdef _WIN32
    return GetACP();
#else
    return 1252;
#endif
}

unsigned ExpectedCodePage()
{
    const std::optional<std::string> named = Environment("ZERLA_TEST_CODE_PAGE");
    return named ? static_cast<unsigned>(std::stoul(*named)) : 1252;
}
