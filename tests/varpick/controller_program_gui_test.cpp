// The real Varpick program on a program folder of its own: it starts, shows its window and ends with
// Ctrl+Q without writing anything. Driven with xdotool on the test's display.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/varpick/varpick_gui_fixture.h"

#ifdef _WIN32
TEST(VarpickProgram, RunUnderXdotool)
{
    GTEST_SKIP() << "drives the program with xdotool and POSIX process calls; the Windows program is "
                    "started under Wine and Xvfb by hand and its windows looked at";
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
    TempFolder folder;
    WritePackedDatabase(folder.File("vars.zerladb"),
                        "INSERT INTO models VALUES (1, 'Alpha');"
                        "INSERT INTO vars VALUES (10, 'BT1', 'Outdoor temp.', 'Outdoor', '', 'C', 1, 10, -400, 400,"
                        " 0, 2, 0, 0, 1);"
                        "INSERT INTO linkTable VALUES (10, 1);");
    ProgramRun run(folder);
    ASSERT_TRUE(run.Started());

    const std::string window = run.WaitForWindow("^Varpick$");
    ASSERT_FALSE(window.empty()) << "no visible window titled Varpick";
    ProgramRun::Press(window, "ctrl+q");

    const std::optional<int> status = run.WaitForExit(20);
    ASSERT_TRUE(status) << "Varpick did not end after Ctrl+Q";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(0, WEXITSTATUS(*status));
    EXPECT_FALSE(PathExists(folder.File("pref.set")));
}

TEST(VarpickProgram, EndsWithFailureCodeAndNoWindowWhenTheDatabaseIsMissing)
{
    if (!HaveXdotool())
        GTEST_SKIP() << "xdotool is not installed (scripts/deps installs it)";
    TempFolder folder;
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
#endif
