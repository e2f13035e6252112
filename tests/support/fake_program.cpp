// A stand-in for the programs starter starts (the download program, the tools). It follows the
// orders in the file beside it named like itself plus ".orders", one a line:
//   args NAME   writes its arguments to NAME in its folder, NUL-separated, its own path first
//   touch NAME  makes the empty file NAME in its folder
//   exit N      ends with exit code N (a signed 32-bit number on Windows)
//   kill SIG    ends by the signal KILL or TERM (Linux only)
// Without an "exit" or "kill" order it ends with 0.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace fs = std::filesystem;

namespace {

// The arguments as the program got them, as UTF-8, and its own file.
struct Invocation {
    std::vector<std::string> arguments;
    fs::path self;
};

#ifdef _WIN32
std::string Utf8(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}

// The command line split the way the C runtime of any Windows program splits it.
Invocation Read(int, char**)
{
    Invocation invocation;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; i < count; ++i)
        invocation.arguments.push_back(Utf8(argv[i]));
    LocalFree(argv);
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    invocation.self = fs::path(self);
    return invocation;
}
#else
Invocation Read(int argc, char** argv)
{
    Invocation invocation;
    invocation.arguments.assign(argv, argv + argc);
    // Its folder is the one it was started from: starter passes the full path.
    if (argc > 0)
        invocation.self = fs::absolute(argv[0]);
    return invocation;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    const Invocation invocation = Read(argc, argv);
    const fs::path folder = invocation.self.parent_path();
    fs::path ordersFile = invocation.self;
    ordersFile += ".orders";
    std::ifstream orders(ordersFile);
    std::string line;
    while (std::getline(orders, line)) {
        std::istringstream words(line);
        std::string order;
        words >> order;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (order == "args") {
            std::ofstream out(folder / fs::u8path(rest), std::ios::binary);
            for (const std::string& argument : invocation.arguments)
                out << argument << '\0';
        } else if (order == "touch") {
            std::ofstream(folder / fs::u8path(rest), std::ios::binary);
        } else if (order == "exit") {
            return static_cast<int>(std::strtol(rest.c_str(), nullptr, 10));
        } else if (order == "kill") {
#ifndef _WIN32
            std::raise(rest == "KILL" ? SIGKILL : SIGTERM);
#endif
        }
    }
    return 0;
}
