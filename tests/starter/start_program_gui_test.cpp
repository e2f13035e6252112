// Starting a program: every argument reaches it whole, whatever characters it holds. On Windows the
// arguments travel in one command-line text that the started program's C runtime splits again, so
// this is where quoting mistakes show; on Linux they go to the program's argv as they are.
#include <optional>

#include <wx/process.h>

#include "starter/platform.h"
#include "tests/starter/starter_gui_fixture.h"

namespace {

// The end of a started program, as the platform layer reports it.
class EndRecorder : public wxProcess {
public:
    void OnTerminate(int, int status) override { exitCode = status; }
    std::optional<int> exitCode;
};

}  // namespace

class StartProgramTest : public StarterApp {};

TEST_F(StartProgramTest, ArgumentsArriveWhole)
{
    const std::vector<std::string> arguments = {
        "",
        "plain",
        "two words",
        "tab\there",
        "line\nbreak",
        " ",
        "\"",
        "a\"b",
        "\"quoted\"",
        "back\\slash",
        "\\leading",
        "trailing\\",
        "trailing two\\\\",
        "pass word\\",
        "next",
        "a\\\"b",
        "a\\\\\"b",
        "\\\"",
        "\\",
        "\\\\server\\share",
        "C:\\Program Files\\",
        "",
        "J\xC3\xBCrgen \xE2\x82\xAC \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE6\x97\xA5\xE6\x9C\xAC",
        "%PATH%",
        "%",
        "a^b",
        "a&b",
        "a|b",
        "^&|<>()",
        "100% & more | less",
        "last\\",
    };
    WriteProgram("Echo.exe", "args echo.args\nexit 7");
    std::vector<wxString> texts;
    for (const std::string& argument : arguments)
        texts.push_back(wxString::FromUTF8(argument));
    EndRecorder process;
    ASSERT_NE(0, starter::StartProgram(wxString::FromUTF8(ProgramPath("Echo.exe")), texts, &process));
    ASSERT_TRUE(WaitFor([&] { return process.exitCode.has_value(); })) << "the program's end never came";
    EXPECT_EQ(7, *process.exitCode);
    std::vector<std::string> expected = {ProgramPath("Echo.exe")};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(expected, RecordedArguments("echo.args"));
}
