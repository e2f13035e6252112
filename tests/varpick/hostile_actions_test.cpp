// Varpick's window-free actions on hostile databases (tests/support/hostile_images.h): the Information
// box and the export take a bounded part of a variable's choices, and an action whose work budget
// runs out saves, exports and moves nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fixture_db.h"
#include "tests/support/hostile_images.h"
#include "tools/db_pack.h"
#include "vardb/var_database.h"
#include "varpick/csv_export.h"
#include "varpick/log_setup.h"
#include "varpick/move_plan.h"
#include "varpick/register_budget.h"
#include "varpick/variable_info.h"

using namespace varpick;

namespace {

constexpr VariableId ManyChoicesVariable = 1000;

class HostileActionsTest : public testing::Test {
protected:
    const VarDatabase& Open(const std::string& image)
    {
        WriteBytes(folder.File("vars.zerladb"), PackImage(image, 8));
        db = std::make_unique<VarDatabase>(folder.File("vars.zerladb"));
        EXPECT_TRUE(db->IsOpen());
        return *db;
    }

    TempFolder folder;
    std::unique_ptr<VarDatabase> db;
};

std::string Repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

std::string Joined(const std::vector<std::string>& pieces)
{
    std::string text;
    for (const std::string& piece : pieces)
        text += piece;
    return text;
}

// Spends the budget of the action that is open on db (UnindexedIds: each title reads every row).
void SpendTheBudget(const VarDatabase& db, const VarDatabase::Action& action)
{
    for (VariableId id = 1000; !action.Spent() && id < 41000; ++id)
        (void)db.Title(id);
    ASSERT_TRUE(action.Spent());
}

}  // namespace

TEST_F(HostileActionsTest, InformationBoxShowsTheFirstChoicesAndAMark)
{
    const VarDatabase& database = Open(ManyChoices(100000, 12));
    const VariableInfo info = DescribeHighlighted(database, 1, ManyChoicesVariable);
    ASSERT_EQ(info.choices.size(), static_cast<std::size_t>(MaxShownChoices) + 1);
    EXPECT_EQ(info.choices.front(), " 0=Choice 0 ccc");  // the first by value
    EXPECT_EQ(info.choices[1], " 1=Choice 17679");
    EXPECT_EQ(info.choices.back(), ChoicesCutMark);
    EXPECT_LE(Joined(info.choices).size(), MaxShownChoicesBytes + std::string(ChoicesCutMark).size());
    EXPECT_EQ(info.description, "info");
}

TEST_F(HostileActionsTest, InformationBoxCutsLongChoicesAtItsByteBound)
{
    const VarDatabase& database = Open(ManyChoices(20000, 1024));
    const VariableInfo info = DescribeHighlighted(database, 1, ManyChoicesVariable);
    // Whole choices, the start of the next, the mark.
    ASSERT_GE(info.choices.size(), 3u);
    const std::size_t cut = info.choices.size() - 2;
    for (std::size_t i = 0; i < cut; ++i)
        EXPECT_GT(info.choices[i].size(), 1024u) << i;
    EXPECT_LT(info.choices[cut].size(), info.choices[0].size());
    EXPECT_EQ(Joined(info.choices).size(), MaxShownChoicesBytes + std::string(ChoicesCutMark).size());
    EXPECT_EQ(info.choices.back(), ChoicesCutMark);
}

TEST_F(HostileActionsTest, InformationBoxMarksOnlyWhatIsLeftOut)
{
    const auto choices = [](int count, const std::string& title) {
        std::string rows = "INSERT INTO vars (id, name, title, size, validVar, setable, loggable) VALUES"
                           " (1, 'A', 'a', 1, 0, 1, 1);";
        for (int value = 0; value < count; ++value)
            rows += "INSERT INTO choices VALUES (1, " + std::to_string(value) + ", '" + title + "');";
        return rows;
    };
    struct {
        const char* name;
        int count;
        std::string title;
        bool marked;
    } cases[] = {
        {"as many as are shown", MaxShownChoices, "x", false},
        {"one more", MaxShownChoices + 1, "x", true},
        // Two titles of "ab" and 4000 times "\xC3\xA4": the byte bound falls inside a character of
        // the second.
        {"cut inside a character", 2, "ab" + Repeated("\xC3\xA4", 4000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        WritePackedDatabase(own.File("vars.zerladb"), choices(c.count, c.title));
        const VarDatabase database(own.File("vars.zerladb"));
        const VariableInfo info = DescribeHighlighted(database, 1, 1);
        EXPECT_EQ(!info.choices.empty() && info.choices.back() == ChoicesCutMark, c.marked);
        const std::string text = Joined(info.choices);
        EXPECT_LE(text.size(), MaxShownChoicesBytes + std::string(ChoicesCutMark).size());
        // Every character whole: no lead byte of a 2-byte character without its second byte.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (static_cast<unsigned char>(text[i]) == 0xC3) {
                ASSERT_LT(i + 1, text.size());
                EXPECT_EQ(static_cast<unsigned char>(text[i + 1]), 0xA4);
            }
        }
    }
}

// The first choices fill the row's buffer, so the closing quote no longer fits and the row is left
// out, as the row limit says; the export of the other variables goes on.
TEST_F(HostileActionsTest, ExportOfAVariableWithManyChoicesFollowsTheRowLimit)
{
    const VarDatabase& database = Open(ManyChoices(100000, 12));
    const std::string path = folder.File("export.csv");
    ASSERT_TRUE(ExportVariablesCsv(path, "", 1, database));
    const std::string text = ReadBytes(path);
    EXPECT_EQ(text.find("Mode with many choices"), std::string::npos);
    EXPECT_NE(text.find("\"Temperature 2\";\"info 2 0=Off 1=On\";2;"), std::string::npos);
}

TEST_F(HostileActionsTest, ExportThatRunsOutOfItsBudgetWritesNothing)
{
    const VarDatabase& database = Open(UnindexedIds(40000));
    const std::string path = folder.File("export.csv");
    WriteBytes(path, "old export");
    EXPECT_FALSE(ExportVariablesCsv(path, "", 1, database));
    EXPECT_EQ(ReadBytes(path), "old export");
    EXPECT_LE(database.ActionTicksUsed(), VarDatabase::MaxActionTicks + 1);
}

TEST_F(HostileActionsTest, SaveEntriesOfASpentActionAreIncomplete)
{
    const VarDatabase& database = Open(UnindexedIds(40000));
    EXPECT_TRUE(BuildLogSetupEntries(database, {1000, 1001}, true).complete);
    const VarDatabase::Action action(database);
    SpendTheBudget(database, action);
    const LogSetupEntries entries = BuildLogSetupEntries(database, {1000, 1001}, true);
    EXPECT_FALSE(entries.complete);
}

TEST_F(HostileActionsTest, MoveOfASpentActionMovesNothingAndKeepsTheRegisters)
{
    const VarDatabase& database = Open(UnindexedIds(40000));
    ResetRegisters();
    const VarDatabase::Action action(database);
    SpendTheBudget(database, action);
    const MovePlan plan = PlanMove({{1000, true}, {1001, true}}, false, true, database);
    EXPECT_TRUE(plan.moved.empty());
    EXPECT_TRUE(plan.refused.empty());
    EXPECT_EQ(FreeRegisterCount(), MaxRegisters);
}
