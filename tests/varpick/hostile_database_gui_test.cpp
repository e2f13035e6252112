// The real Controller on hostile database files (tests/support/hostile_images.h): every action ends
// within its work budget, the Information box shows a bounded part of many choices, a file over the
// size limit is refused, and a database the programs refuse still ends without a crash.
#include <algorithm>

#include <wx/menu.h>
#include <wx/stattext.h>

#include "tests/support/hostile_images.h"
#include "tests/support/non_regular_files.h"
#include "tests/varpick/varpick_gui_fixture.h"
#include "tools/db_pack.h"
#include "vardb/db_file_header.h"
#include "varpick/variable_info.h"
#include "varpick/variable_list.h"

class HostileDatabase : public VarpickApp {
protected:
    bool StartOn(const std::string& image)
    {
        WriteBytes(File("vars.zerladb"), PackImage(image, 7));
        return Init();
    }
    // The last action stayed within its budget.
    void ExpectWithinTheActionBudget() const
    {
        EXPECT_LE(App().Database()->ActionTicksUsed(), VarDatabase::MaxActionTicks + 1);
    }
};

// 40,000 variables whose every lookup reads the whole table: the start, a filter and a model switch
// each end when their budget is spent, with a part of the list.
TEST_F(HostileDatabase, EveryLookupSlowEndsEachActionAtItsBudget)
{
    ASSERT_TRUE(StartOn(UnindexedIds(40000)));
    ExpectWithinTheActionBudget();
    const long listed = View().AvailableList()->RowCount();
    EXPECT_GT(listed, 0);
    EXPECT_LT(listed, 40020);

    App().ApplyFilter("Variable");
    ExpectWithinTheActionBudget();
    EXPECT_GT(View().AvailableList()->RowCount(), 0);
    EXPECT_LT(View().AvailableList()->RowCount(), 40000);

    // The start-up's budget may end before the Models menu has every name: switch through the items
    // that are there.
    for (const ModelNumber model : {2, 1})
        if (View().ModelMenuItemId(model))
            PickModel(model);
    ExpectWithinTheActionBudget();
    EXPECT_GT(View().AvailableList()->RowCount(), 0);
    EXPECT_LT(View().AvailableList()->RowCount(), 40020);
}

TEST_F(HostileDatabase, ManyChoicesShowTheFirstWithAMark)
{
    ASSERT_TRUE(StartOn(ManyChoices(100000, 12)));
    ASSERT_NE(View().AvailableList()->RowOf(1000), -1);
    Highlight(View().AvailableList(), {1000});
    WaitFor([this] { return StatusField(1) == "ID: 1000"; });
    std::string shown = Utf8(View().ChoicesText()->GetLabel());
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_EQ(shown.rfind(" 0=Choice 0 ccc 1=Choice 17679", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(shown.size(), varpick::MaxShownChoicesBytes + 4);
}

TEST_F(HostileDatabase, FileOverTheSizeLimitIsAnErrorWhileLoading)
{
    WriteSparseFile(File("vars.zerladb"), VersionPrefixLength + MaxImageBytes + 1);
    ShownMessage box;
    bool initResult = true;
    wxTEST_DIALOG(initResult = Init(), ExpectMessage(&box, wxOK));
    EXPECT_FALSE(initResult);
    EXPECT_EQ("Error while loading the database", box.message);
    EXPECT_EQ("Error", box.caption);
    EXPECT_TRUE(wxTopLevelWindows.empty());
    EXPECT_FALSE(PrefSetBytes());
}

// vars as a virtual table: refused like a damaged file, and the program ends as usual.
TEST_F(HostileDatabase, VirtualTableStartsEmptyAndEndsCleanly)
{
    ASSERT_TRUE(StartOn(VirtualTableVars()));
    EXPECT_EQ(0, View().AvailableList()->RowCount());
    EXPECT_EQ(0u, View().ModelsMenu()->GetMenuItemCount());
    SendCommand(wxEVT_MENU, wxID_EXIT);
    WaitFor([] { return wxTopLevelWindows.empty(); });
    EXPECT_EQ(0, App().OnExit());
}
