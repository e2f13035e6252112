// A stand-in for the programs starter starts (the download program, the tools), and for a test
// program under scripts/wine-run. It follows the orders in the file beside it named like itself plus
// ".orders", one a line:
//   args NAME           writes its arguments to NAME in its folder, NUL-separated, its own path first
//   touch NAME          makes the empty file NAME in its folder
//   print TEXT          writes TEXT and a line end to its standard output
//   if-exists NAME ...  follows the order after NAME only when the file NAME is in its folder
//   wait-for NAME       waits until the file NAME is in its folder (two minutes at most)
//   dpi NAME            writes the screen's dots per inch, as a program that knows them sees them, to
//                       NAME in its folder (Windows only)
//   exit N              ends with exit code N (a signed 32-bit number on Windows)
//   abort               ends abnormally (std::abort)
//   kill SIG            ends by the signal KILL or TERM (Linux only)
// Without an "exit", "abort" or "kill" order it ends with 0.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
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

// Follows one order; an "exit" order sets code and ends the program.
bool Follow(const Invocation& invocation, const std::string& line, int& code)
{
    const fs::path folder = invocation.self.parent_path();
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
    } else if (order == "print") {
        std::cout << rest << std::endl;
    } else if (order == "if-exists") {
        std::istringstream parts(rest);
        std::string name;
        parts >> name;
        std::string then;
        std::getline(parts >> std::ws, then);
        if (fs::exists(folder / fs::u8path(name)))
            return Follow(invocation, then, code);
    } else if (order == "wait-for") {
        for (int i = 0; i < 2400 && !fs::exists(folder / fs::u8path(rest)); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } else if (order == "dpi") {
#ifdef _WIN32
        SetProcessDPIAware();
        HDC screen = GetDC(nullptr);
        std::ofstream(folder / fs::u8path(rest), std::ios::binary) << GetDeviceCaps(screen, LOGPIXELSX);
        ReleaseDC(nullptr, screen);
#endif
    } else if (order == "exit") {
        code = static_cast<int>(std::strtol(rest.c_str(), nullptr, 10));
        return false;
    } else if (order == "abort") {
        std::abort();
    } else if (order == "kill") {
#ifndef _WIN32
        std::raise(rest == "KILL" ? SIGKILL : SIGTERM);
#endif
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const Invocation invocation = Read(argc, argv);
    fs::path ordersFile = invocation.self;
    ordersFile += ".orders";
    std::ifstream orders(ordersFile);
    std::string line;
    int code = 0;
    while (std::getline(orders, line) && Follow(invocation, line, code)) {
    }
    return code;
}
