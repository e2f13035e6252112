/*
 * Tests the shared register budget: ReserveRegisters takes a size code's cost from a pool of
 * MaxRegisters (20) and returns that cost, or returns -1 and takes nothing when too few remain.
 * ReleaseRegisters gives a cost back with no cap, and ResetRegisters restores 20. Codes pass
 * through NarrowSizeCode first, so wide values wrap, as 260 reads as 4.
 */
#include "varpick/register_budget.h"

#include <gtest/gtest.h>

using namespace varpick;

namespace {

// Every case starts from a full budget, as after a model switch.
class RegisterBudgetTest : public testing::Test {
protected:
    // The budget outlives a single test, so it is reset both before and after each one.
    void SetUp() override { ResetRegisters(); }
    void TearDown() override { ResetRegisters(); }
};

struct CostCase {
    SizeCode code;
    int registers;
};

TEST_F(RegisterBudgetTest, ReserveTakesTheCostOfTheNarrowedCode)
{
    // Codes 4 and 8 cost two, codes 20 and above cost none, and the rest cost one; the commented
    // rows give the narrowed value each wide code is charged as.
    const CostCase cases[] = {
        {4, 2},   {8, 2},   {1, 1},    {2, 1},   {5, 1},   {6, 1},   {0, 1},   {-1, 1},
        {10, 1},  {19, 1},  {20, 0},   {21, 0},  {127, 0}, {200, 1} /* -56 */,
        {260, 2} /* 4 */,   {276, 0} /* 20 */,   {-128, 1}, {264, 2} /* 8 */,
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.code);
        // Each case starts again from 20, so the free count reflects this one reservation only.
        ResetRegisters();
        EXPECT_EQ(RegistersForSize(NarrowSizeCode(c.code)), c.registers);
        EXPECT_EQ(ReserveRegisters(NarrowSizeCode(c.code)), c.registers);
        EXPECT_EQ(FreeRegisterCount(), MaxRegisters - c.registers);
    }
}

TEST_F(RegisterBudgetTest, StartsFullAndTakesTheLastRegisters)
{
    EXPECT_EQ(FreeRegisterCount(), 20);
    // Nine reservations of 2 leave 20 - 18 = 2.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(ReserveRegisters(4), 2);
    EXPECT_EQ(FreeRegisterCount(), 2);
    EXPECT_EQ(ReserveRegisters(8), 2);  // the last two may be taken
    EXPECT_EQ(FreeRegisterCount(), 0);
    EXPECT_EQ(ReserveRegisters(1), -1);
    EXPECT_EQ(ReserveRegisters(20), 0);  // not Modbus: no room needed, nothing taken
    EXPECT_EQ(FreeRegisterCount(), 0);
}

TEST_F(RegisterBudgetTest, TooLittleRoomRefusesWithoutChangingTheCount)
{
    for (int i = 0; i < 19; ++i)
        ASSERT_EQ(ReserveRegisters(1), 1);
    // Code 4 needs 2 with only 1 free.
    EXPECT_EQ(ReserveRegisters(4), -1);
    EXPECT_EQ(FreeRegisterCount(), 1);
    EXPECT_EQ(ReserveRegisters(NarrowSizeCode(260)), -1);  // 260 reads as 4
    EXPECT_EQ(ReserveRegisters(1), 1);
    EXPECT_EQ(FreeRegisterCount(), 0);
}

TEST_F(RegisterBudgetTest, ReleaseGivesBackWithoutUpperBound)
{
    // Code 4 costs 2, so 20 becomes 22, past MaxRegisters.
    ReleaseRegisters(4);
    EXPECT_EQ(FreeRegisterCount(), 22);
    ReleaseRegisters(20);
    ReleaseRegisters(127);
    ReleaseRegisters(NarrowSizeCode(276));
    EXPECT_EQ(FreeRegisterCount(), 22);
    // 200 narrows to -56, which costs 1, so 22 becomes 23.
    ReleaseRegisters(NarrowSizeCode(200));
    EXPECT_EQ(FreeRegisterCount(), 23);
}

TEST_F(RegisterBudgetTest, ResetFromAnyCount)
{
    for (int i = 0; i < 10; ++i)
        ReserveRegisters(8);
    ASSERT_EQ(FreeRegisterCount(), 0);
    ResetRegisters();
    EXPECT_EQ(FreeRegisterCount(), 20);
    ReleaseRegisters(1);
    ReleaseRegisters(1);
    ASSERT_EQ(FreeRegisterCount(), 22);
    ResetRegisters();
    EXPECT_EQ(FreeRegisterCount(), 20);
}

}  // namespace
