// The classic system box that asks the programs' questions on Windows: it shows the question icon
// (the toolkit's task dialog shows none for a question) and gives the answer of the button pressed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <wx/defs.h>
#include <wx/msw/wrapwin.h>

#include "wxcommon/question_box_windows.h"

namespace {

// Waits on its own thread for the box with the caption, notes what it shows and presses a button.
class BoxAnswerer {
public:
    BoxAnswerer(const std::wstring& caption, int button) : thread([this, caption, button] { Run(caption, button); }) {}
    ~BoxAnswerer() { Join(); }
    void Join()
    {
        if (thread.joinable())
            thread.join();
    }

    std::atomic<bool> found{false};
    std::atomic<bool> questionIcon{false};
    std::atomic<bool> yesAndNo{false};

private:
    void Run(const std::wstring& caption, int button)
    {
        // The box comes once the test thread shows it; the limit only stops a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        HWND box = nullptr;
        while (!(box = FindWindowW(L"#32770", caption.c_str())) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!box)
            return;
        found = true;
        const HICON question = LoadIconW(nullptr, IDI_QUESTION);
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            GetClassNameW(child, className, 32);
            const LONG style = GetWindowLongW(child, GWL_STYLE);
            if (std::wstring(className) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
                reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0)) == question)
                questionIcon = true;
        }
        yesAndNo = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) && !GetDlgItem(box, IDOK);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
    }

    std::thread thread;
};

}  // namespace

TEST(ClassicQuestion, ShowsTheQuestionIconWithYesAndNoAndGivesTheAnswer)
{
    const struct {
        int button;
        int result;
    } cases[] = {{IDYES, wxID_YES}, {IDNO, wxID_NO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        BoxAnswerer answerer(L"Zerla question", c.button);
        const int result = ShowClassicQuestion(nullptr, "Do you want to install the new database file?", "Zerla question");
        answerer.Join();
        ASSERT_TRUE(answerer.found) << "no box";
        EXPECT_TRUE(answerer.questionIcon);
        EXPECT_TRUE(answerer.yesAndNo);
        EXPECT_EQ(c.result, result);
    }
}
