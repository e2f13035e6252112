#pragma once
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
