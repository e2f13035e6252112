// The identifiers of the Models menu items: one per item, none the toolkit's or the window's, all
// within the 16 bits of a Windows menu, and each leads back to its model.
#include "varpick/model_menu_ids.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using namespace varpick;

namespace {

constexpr ModelNumber Lowest = std::numeric_limits<ModelNumber>::min();
constexpr ModelNumber Highest = std::numeric_limits<ModelNumber>::max();

// Below: the window's own identifiers (1000 to 1008) and the toolkit's (4999 to 5999).
bool ClashesWithCommands(int id)
{
    return id < ModelMenuIds::ModelMenuIdBase ||
           (id >= ModelMenuIds::FirstToolkitId && id <= ModelMenuIds::LastToolkitId);
}

}  // namespace

TEST(ModelMenuIds, EveryModelNumberGetsItsOwnSafeIdentifierThatLeadsBackToIt)
{
    // 3503 and 3506 would give the toolkit's Save and Exit, 40000 more than 16 bits, 69042 Exit once cut
    // to 16 bits, the largest ones an overflow.
    const std::vector<ModelNumber> models = {1,     2,     3,      3498,   3499, 3503, 3506,  4499,
                                             40000, 69042, Highest - 1499, Highest, Lowest, -5, 0, -1500, -1501};
    ModelMenuIds ids;
    std::set<int> given;
    for (ModelNumber model : models) {
        const std::optional<int> id = ids.Add(model);
        ASSERT_TRUE(id) << model;
        EXPECT_TRUE(given.insert(*id).second) << model << " shares identifier " << *id;
        EXPECT_FALSE(ClashesWithCommands(*id)) << model << " has identifier " << *id;
        EXPECT_LE(*id, ModelMenuIds::LastMenuId) << model;
        EXPECT_EQ(model, ids.ModelOf(*id)) << model;
        EXPECT_EQ(id, ids.IdOf(model)) << model;
    }
}

TEST(ModelMenuIds, UsualModelNumbersKeepTheBasePlusNumber)
{
    ModelMenuIds ids;
    EXPECT_EQ(1501, ids.Add(1));
    EXPECT_EQ(1512, ids.Add(12));
    EXPECT_EQ(4998, ids.Add(3498));
    // The first number whose sum would reach the toolkit's identifiers takes the first spare one.
    EXPECT_EQ(ModelMenuIds::LastToolkitId + 1, ids.Add(3499));
}

TEST(ModelMenuIds, AModelListedTwiceGetsTwoItemsThatBothLeadToIt)
{
    ModelMenuIds ids;
    const std::optional<int> first = ids.Add(7);
    const std::optional<int> second = ids.Add(7);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(7, ids.ModelOf(*first));
    EXPECT_EQ(7, ids.ModelOf(*second));
    EXPECT_EQ(first, ids.IdOf(7));
}

TEST(ModelMenuIds, UnknownIdentifiersAndModelsLeadNowhere)
{
    ModelMenuIds ids;
    ids.Add(1);
    ids.Add(40000);
    for (int id : {1500, 1502, 5003, 5006, 6001, -1, 0})
        EXPECT_FALSE(ids.ModelOf(id)) << id;
    EXPECT_FALSE(ids.IdOf(2));
    EXPECT_FALSE(ids.IdOf(-5));
}

TEST(ModelMenuIds, WhenTheSpareIdentifiersRunOutNoneIsGivenTwice)
{
    ModelMenuIds ids;
    const int spare = ModelMenuIds::LastMenuId - ModelMenuIds::LastToolkitId;
    for (int i = 0; i < spare; ++i)
        ASSERT_TRUE(ids.Add(100000 + i)) << i;
    EXPECT_FALSE(ids.Add(-5));
    // The base-plus-number identifiers stay open to the numbers that have them.
    EXPECT_EQ(1505, ids.Add(5));
    EXPECT_EQ(100000 + spare - 1, ids.ModelOf(ModelMenuIds::LastMenuId));
}
