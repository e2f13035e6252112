// The real Varpick program on a program folder of its own: it starts, shows its window and ends with
// Ctrl+Q without writing anything. Driven with xdotool on the test's display, on Windows with
// the system's window and input calls.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/hostile_images.h"
#include "tests/support/non_regular_files.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "tools/db_pack.h"
#include "vardb/db_file_header.h"

namespace {

const char* const OneVariable = "INSERT INTO models VALUES (1, 'Alpha');"
                                "INSERT INTO vars VALUES (10, 'BT1', 'Outdoor temp.', 'Outdoor', '', 'C', 1, 10, -400, "
                                "400, 0, 2, 0, 0, 1);"
                                "INSERT INTO linkTable VALUES (10, 1);";

// Program folders the program starts on, shows its window and ends from with Ctrl+Q: a plain
// database, one whose vars is a virtual table (refused as damaged: empty lists), and one whose every
// lookup reads the whole table (the start stops at its work budget).
struct StartingFolder {
    const char* name;
    void (*make)(const TempFolder& folder);
};
const StartingFolder StartingFolders[] = {
    {"plain", [](const TempFolder& folder) { WritePackedDatabase(folder.File("vars.zerladb"), OneVariable); }},
    {"virtual table",
     [](const TempFolder& folder) { WriteBytes(folder.File("vars.zerladb"), PackImage(VirtualTableVars(), 7)); }},
    {"every lookup slow",
     [](const TempFolder& folder) { WriteBytes(folder.File("vars.zerladb"), PackImage(UnindexedIds(40000), 7)); }},
};

// Program folders the program ends from with its error box and no window: no database, something in
// its place that is no regular file (without waiting on it), a file over the size limit.
std::vector<std::pair<std::string, std::function<void(const TempFolder&)>>> RefusedFolders()
{
    std::vector<std::pair<std::string, std::function<void(const TempFolder&)>>> folders = {
        {"missing", [](const TempFolder&) {}},
        {"over the size limit",
         [](const TempFolder& folder) {
             WriteSparseFile(folder.File("vars.zerladb"), VersionPrefixLength + MaxImageBytes + 1);
         }},
    };
    for (const NonRegularFileKind& kind : NonRegularFileKinds())
        folders.emplace_back(kind.name, [kind](const TempFolder& folder) { kind.make(folder.File("vars.zerladb")); });
    return folders;
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

#include <wx/uiaction.h>

namespace {

// EnumWindows' callback: a visible window of the process with the title. A plain function, since
// the callback must have the system's calling convention, which 32-bit code does not give a lambda.
struct WindowSearch {
    DWORD processId;
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK MatchWindowOfProgram(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    if (owner == search->processId && IsWindowVisible(window) && *search->title == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// One run of a copy of the built program in folder, which becomes its program folder.
class ProgramRun {
public:
    explicit ProgramRun(const TempFolder& folder)
    {
        const std::filesystem::path built = std::filesystem::u8path(BuiltProgramFolder()) / "Varpick.exe";
        const std::filesystem::path program = std::filesystem::u8path(folder.File("Varpick.exe"));
        std::error_code error;
        std::filesystem::copy_file(built, program, error);
        if (error) {
            ADD_FAILURE() << "build the Varpick program first: " << built;
            return;
        }
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &info)) {
            ADD_FAILURE() << "cannot start " << program << ": error " << GetLastError();
            return;
        }
        CloseHandle(info.hThread);
        process = info.hProcess;
        processId = info.dwProcessId;
    }
    ~ProgramRun()
    {
        if (!process)
            return;
        if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
            TerminateProcess(process, 1);
        CloseHandle(process);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return process != nullptr; }

    // The visible top-level window of the program with this title, waiting up to 20 s; null when none.
    HWND WaitForWindow(const std::wstring& title) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            if (HWND window = FindWindowOfProgram(title))
                return window;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return nullptr;
    }
    bool HasWindow(const std::wstring& title) const { return FindWindowOfProgram(title) != nullptr; }

    // Brings window to the front and types a key with modifiers, as the user would.
    static void Press(HWND window, int key, int modifiers = wxMOD_NONE)
    {
        SetForegroundWindow(window);
        wxUIActionSimulator().Char(key, modifiers);
    }

    // Types the key into window until the program ends, up to seconds: a key that reaches a window
    // before it takes input is lost, and the user would press it again. The exit code, or nullopt.
    std::optional<long> PressUntilExit(HWND window, int key, int modifiers, int seconds) const
    {
        for (int second = 0; second < seconds; ++second) {
            if (IsWindow(window))
                Press(window, key, modifiers);
            if (const std::optional<long> code = WaitForExit(1))
                return code;
        }
        return std::nullopt;
    }

    // Waits up to seconds for the program to end; its exit code, or nullopt while it runs.
    std::optional<long> WaitForExit(int seconds) const
    {
        DWORD code = 0;
        if (WaitForSingleObject(process, static_cast<DWORD>(seconds) * 1000) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process, &code))
            return std::nullopt;
        return static_cast<long>(static_cast<std::int32_t>(code));
    }

private:
    HWND FindWindowOfProgram(const std::wstring& title) const
    {
        WindowSearch search{processId, &title, nullptr};
        EnumWindows(MatchWindowOfProgram, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HANDLE process = nullptr;
    DWORD processId = 0;
};

}  // namespace

TEST(VarpickProgram, StartsShowsItsWindowAndQuitsWithCtrlQWithoutWritingPrefSet)
{
    for (const StartingFolder& starting : StartingFolders) {
        SCOPED_TRACE(starting.name);
        TempFolder folder;
        starting.make(folder);
        ProgramRun run(folder);
        ASSERT_TRUE(run.Started());

        const HWND window = run.WaitForWindow(L"Varpick");
        ASSERT_NE(nullptr, window) << "no Varpick window";
        const std::optional<long> code = run.PressUntilExit(window, 'Q', wxMOD_CONTROL, 20);
        ASSERT_TRUE(code) << "Varpick did not end after Ctrl+Q";
        EXPECT_EQ(0, *code);
        EXPECT_FALSE(PathExists(folder.File("pref.set")));
    }
}

TEST(VarpickProgram, EndsWithFailureCodeAndNoWindowWhenTheDatabaseCannotBeRead)
{
    for (const auto& [name, make] : RefusedFolders()) {
        SCOPED_TRACE(name);
        TempFolder folder;
        make(folder);
        ProgramRun run(folder);
        ASSERT_TRUE(run.Started());

        const HWND box = run.WaitForWindow(L"Error");
        ASSERT_NE(nullptr, box) << "no error box";
        EXPECT_FALSE(run.HasWindow(L"Varpick"));
        const std::optional<long> code = run.PressUntilExit(box, WXK_RETURN, wxMOD_NONE, 20);
        ASSERT_TRUE(code) << "Varpick did not end after its error box";
        EXPECT_NE(0, *code);
        EXPECT_FALSE(PathExists(folder.File("pref.set")));
    }
}
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Runs a shell command and returns its standard output.
std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

// One run of a copy of the built program in folder, which becomes its program folder.
class ProgramRun {
public:
    explicit ProgramRun(const TempFolder& folder)
    {
        const std::filesystem::path built = std::filesystem::path(BuiltProgramFolder()) / "Varpick";
        if (!PathExists(built.string())) {
            ADD_FAILURE() << "build the Varpick program first: " << built;
            return;
        }
        // The program folder is the executable's own folder: a link would lead back to the build.
        const std::string program = folder.File("Varpick");
        std::filesystem::copy_file(built, program);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            ADD_FAILURE() << "cannot start " << program;
            pid = 0;
        }
    }
    ~ProgramRun()
    {
        if (pid > 0 && !WaitForExit(0)) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    bool Started() const { return pid > 0; }

    // The first visible window of the program whose title matches, waiting up to 20 s; empty when none.
    std::string WaitForWindow(const std::string& titleRegex) const
    {
        const std::string out = Output("timeout 20 xdotool search --all --sync --onlyvisible --pid " + std::to_string(pid) +
                                       " --name '" + titleRegex + "' | head -n 1");
        return out.substr(0, out.find_first_of("\r\n"));
    }
    bool HasWindow(const std::string& titleRegex) const
    {
        return !Output("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" + titleRegex + "'")
                    .empty();
    }

    // Gives window the keyboard focus and types keys (xdotool key names).
    static void Press(const std::string& window, const std::string& keys)
    {
        std::system(("xdotool windowfocus --sync " + window + " && xdotool key --clearmodifiers " + keys).c_str());
    }

    // Waits up to seconds for the program to end; its wait status, or nullopt while it runs.
    std::optional<int> WaitForExit(int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

private:
    pid_t pid = 0;
};

bool HaveXdotool()
{
    return !Output("command -v xdotool").empty();
}

}  // namespace

TEST(VarpickProgram, StartsShowsItsWindowAndQuitsWithCtrlQWithoutWritingPrefSet)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is not installed (scripts/deps installs it)";
    for (const StartingFolder& starting : StartingFolders) {
        SCOPED_TRACE(starting.name);
        TempFolder folder;
        starting.make(folder);
        ProgramRun run(folder);
        ASSERT_TRUE(run.Started());

        const std::string window = run.WaitForWindow("^Varpick$");
        ASSERT_FALSE(window.empty()) << "no visible window titled Varpick";
        ProgramRun::Press(window, "ctrl+q");

        const std::optional<int> status = run.WaitForExit(20);
        ASSERT_TRUE(status) << "Varpick did not end after Ctrl+Q";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << (WIFSIGNALED(*status) ? WTERMSIG(*status) : 0);
        EXPECT_EQ(0, WEXITSTATUS(*status));
        EXPECT_FALSE(PathExists(folder.File("pref.set")));
    }
}

TEST(VarpickProgram, EndsWithFailureCodeAndNoWindowWhenTheDatabaseCannotBeRead)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is not installed (scripts/deps installs it)";
    for (const auto& [name, make] : RefusedFolders()) {
        SCOPED_TRACE(name);
        TempFolder folder;
        make(folder);
        ProgramRun run(folder);
        ASSERT_TRUE(run.Started());

        const std::string box = run.WaitForWindow("^Error$");
        ASSERT_FALSE(box.empty()) << "no error box";
        EXPECT_FALSE(run.HasWindow("^Varpick$"));
        ProgramRun::Press(box, "Return");

        const std::optional<int> status = run.WaitForExit(20);
        ASSERT_TRUE(status) << "Varpick did not end after its error box";
        ASSERT_TRUE(WIFEXITED(*status));
        EXPECT_NE(0, WEXITSTATUS(*status));
        EXPECT_FALSE(PathExists(folder.File("pref.set")));
    }
}
#endif
