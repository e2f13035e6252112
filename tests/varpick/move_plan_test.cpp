// Which highlighted variables a move takes and which it refuses, under the register budget.
#include "varpick/move_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/fixture_db.h"
#include "vardb/var_database.h"
#include "varpick/register_budget.h"

using namespace varpick;

namespace {

// Variables named by their size code: 1 (s8), 4 (s32), 8 (u32), 20 (no Modbus type), 276 (20 by its low bits).
enum : VariableId { S8 = 1, S32 = 4, U32 = 8, NoModbus = 20, Narrowed20 = 276 };

// Five variables whose size column equals their id; 276 is 0x114, so its low eight bits give 20
// and it is refused like variable 20.
const char* const Rows =
    "INSERT INTO vars (id, name, title, info, unit, div, min, max, def, size, validVar, setable, loggable) VALUES"
    " (1, 'A', 'a', 'd', 'K', 1, 0, 1, 0, 1, 0, 0, 1),"
    " (4, 'B', 'b', 'd', 'K', 1, 0, 1, 0, 4, 0, 0, 1),"
    " (8, 'C', 'c', 'd', 'K', 1, 0, 1, 0, 8, 0, 0, 1),"
    " (20, 'D', 'd', 'd', 'K', 1, 0, 1, 0, 20, 0, 0, 1),"
    " (276, 'E', 'e', 'd', 'K', 1, 0, 1, 0, 276, 0, 0, 1);";

class MovePlanTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The register budget lives outside the fixture, so each test starts from a reset budget
        // of 20 free registers, and TearDown resets it again so that no test inherits what another
        // reserved.
        ResetRegisters();
        const std::string file = folder.File("vars.zerladb");
        WritePackedDatabase(file, Rows);
        db = std::make_unique<VarDatabase>(file);
        // A database that failed to open ends the test here, before any plan is made from it.
        ASSERT_TRUE(db->IsOpen());
    }
    void TearDown() override { ResetRegisters(); }

    TempFolder folder;
    std::unique_ptr<VarDatabase> db;
};

using Indexes = std::vector<std::size_t>;
using Refusals = std::vector<RefusedMove>;

// A refusal does not end the scan: 9 × 2 = 18 registers, the S8 takes the 19th, the U32 needs 2 of
// the 1 left and is refused, yet the next S8 still takes the 20th.
TEST_F(MovePlanTest, IntoSelectedEachMustFitAndRefusalsKeepTheirOrder)
{
    std::vector<MoveCandidate> candidates;
    for (int i = 0; i < 9; ++i)
        candidates.push_back({S32});           // 0..8: 18 registers
    candidates.push_back({S8});                // 9: the 19th
    candidates.push_back({U32});               // 10: needs 2, 1 is left
    candidates.push_back({NoModbus});          // 11
    candidates.push_back({S8});                // 12: the last one fits
    candidates.push_back({Narrowed20});        // 13
    candidates.push_back({S8});                // 14: none left
    // false, false: into the selected list, with candidates that lack text moved too.
    const MovePlan plan = PlanMove(candidates, false, false, *db);
    EXPECT_EQ((Indexes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}), plan.moved);
    EXPECT_EQ((Refusals{{10, MoveRefusal::NoRoom},
                        {11, MoveRefusal::NotModbus},
                        {13, MoveRefusal::NotModbus},
                        {14, MoveRefusal::NoRoom}}),
              plan.refused);
    EXPECT_TRUE(plan.AnyRefused(MoveRefusal::NoRoom));
    EXPECT_TRUE(plan.AnyRefused(MoveRefusal::NotModbus));
    // All 20 registers are spent.
    EXPECT_EQ(0, FreeRegisterCount());
}

TEST_F(MovePlanTest, IntoAvailableEveryVariableGivesItsRegistersBack)
{
    // Reserving size code 4 takes 2 registers, which leaves 18 free.
    ASSERT_EQ(2, ReserveRegisters(4));
    const MovePlan plan = PlanMove({{S32}, {NoModbus}, {S8}, {U32}}, true, false, *db);
    EXPECT_EQ((Indexes{0, 1, 2, 3}), plan.moved);
    EXPECT_TRUE(plan.refused.empty());
    EXPECT_FALSE(plan.AnyRefused(MoveRefusal::NoRoom));
    // The budget takes back more than its starting 20: 18 + 5 = 23.
    EXPECT_EQ(18 + 2 + 0 + 1 + 2, FreeRegisterCount());  // no upper bound
}

TEST_F(MovePlanTest, RowsWithoutTextStayWhenSkippedAndCostNothing)
{
    const std::vector<MoveCandidate> candidates{{S32, false}, {S8, true}, {NoModbus, false}, {U32, false}};
    for (const bool intoAvailable : {false, true}) {
        SCOPED_TRACE(intoAvailable);
        ResetRegisters();
        const MovePlan skipping = PlanMove(candidates, intoAvailable, true, *db);
        EXPECT_EQ((Indexes{1}), skipping.moved);
        EXPECT_TRUE(skipping.refused.empty());
        // Only the S8 moves, at a cost of 1 register: 20 - 1 = 19 into selected, 20 + 1 = 21 into
        // available.
        EXPECT_EQ(intoAvailable ? 21 : 19, FreeRegisterCount());

        ResetRegisters();
        const MovePlan moving = PlanMove(candidates, intoAvailable, false, *db);
        EXPECT_EQ(intoAvailable ? (Indexes{0, 1, 2, 3}) : (Indexes{0, 1, 3}), moving.moved);
        EXPECT_EQ(intoAvailable ? Refusals{} : (Refusals{{2, MoveRefusal::NotModbus}}), moving.refused);
        // S32 + S8 + U32 is 2 + 1 + 2 = 5 registers, so 20 - 5 = 15 or 20 + 5 = 25; the variable
        // without a Modbus type costs nothing either way.
        EXPECT_EQ(intoAvailable ? 25 : 15, FreeRegisterCount());
    }
}

}  // namespace
