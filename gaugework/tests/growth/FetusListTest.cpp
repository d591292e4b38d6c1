#include "ScopedAssertRecorder.h"
#include "UFetusList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
std::vector<int32_t> UsedFetuses(const UFetusList& list)
{
    return std::vector<int32_t>(list.GetFetusList(), list.GetFetusList() + list.GetFetusNum());
}

UFetusList ListOf(std::initializer_list<int32_t> fetuses)
{
    UFetusList list;
    for (int32_t n_fetus : fetuses)
        EXPECT_TRUE(list.AddFetus(n_fetus));
    return list;
}
} // namespace

TEST(FetusListTest, StatesOfAFreshAClearedAndAnUnInitialisedList)
{
    UFetusList list;
    EXPECT_TRUE(list.IsUnInit());
    EXPECT_EQ(list.GetFetusNum(), 0);
    for (int32_t i = 0; i < OB_FETUS_NUM; ++i)
        EXPECT_EQ(list[i], -100);
    list.Clear();
    EXPECT_FALSE(list.IsUnInit());
    for (int32_t i = 0; i < OB_FETUS_NUM; ++i)
        EXPECT_EQ(list[i], -1);
    list.AddFetus(3);
    list.UnInit();
    EXPECT_TRUE(list.IsUnInit());
    EXPECT_FALSE(list.HasFetus(3));
}

TEST(FetusListTest, AddRemoveAndFind)
{
    UFetusList list;
    EXPECT_TRUE(list.AddFetus(2));
    EXPECT_FALSE(list.AddFetus(2));
    EXPECT_EQ(UsedFetuses(list), (std::vector<int32_t>{2}));

    UFetusList three = ListOf({1, 2, 3});
    three.RemoveFetus(2);
    EXPECT_EQ(UsedFetuses(three), (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(three.HasFetus(2));
    EXPECT_TRUE(three.HasFetus(3));
    three.RemoveFetus(9);
    EXPECT_EQ(UsedFetuses(three), (std::vector<int32_t>{1, 3}));

    // A copy is a value of its own.
    UFetusList copy = three;
    copy.AddFetus(4);
    EXPECT_EQ(UsedFetuses(three), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(UsedFetuses(copy), (std::vector<int32_t>{1, 3, 4}));
}

TEST(FetusListTest, LimitsAreReportedAndTouchNothingOutside)
{
    ScopedAssertRecorder recorder;
    UFetusList list = ListOf({5, 6, 7, 8});
    EXPECT_FALSE(list.AddFetus(9));
    EXPECT_EQ(recorder.Reported(), (std::vector<std::string>{"m_nFetusNum < OB_FETUS_NUM"}));
    EXPECT_EQ(UsedFetuses(list), (std::vector<int32_t>{5, 6, 7, 8}));
    // A fetus already listed answers false without a report.
    recorder.Clear();
    EXPECT_FALSE(list.AddFetus(6));
    EXPECT_EQ(recorder.Count(), 0u);

    for (int32_t n_index : {-1, 4, 100})
    {
        recorder.Clear();
        EXPECT_EQ(list[n_index], -1) << n_index;
        EXPECT_EQ(recorder.Reported(), (std::vector<std::string>{"n_index<OB_FETUS_NUM"})) << n_index;
    }
}

// Random sequences against a plain vector: the list must behave as an
// ordered set of at most four fetuses.
TEST(FetusListTest, RandomSequencesFollowAModelList)
{
    ScopedAssertRecorder recorder;
    std::mt19937 random(77);
    std::uniform_int_distribution<int> operation(0, 3);
    std::uniform_int_distribution<int32_t> fetus(1, 6);
    for (int round = 0; round < 200; ++round)
    {
        UFetusList list;
        std::vector<int32_t> model;
        for (int step = 0; step < 30; ++step)
        {
            const int32_t n_fetus = fetus(random);
            switch (operation(random))
            {
            case 0:
            case 1:
            {
                const bool b_expected = model.size() < 4 && std::find(model.begin(), model.end(), n_fetus) == model.end();
                if (b_expected)
                    model.push_back(n_fetus);
                ASSERT_EQ(list.AddFetus(n_fetus), b_expected);
                break;
            }
            case 2:
            {
                auto it = std::find(model.begin(), model.end(), n_fetus);
                if (it != model.end())
                    model.erase(it);
                list.RemoveFetus(n_fetus);
                break;
            }
            default:
                ASSERT_EQ(list.HasFetus(n_fetus), std::find(model.begin(), model.end(), n_fetus) != model.end());
            }
            ASSERT_EQ(UsedFetuses(list), model);
            for (size_t i = 0; i < model.size(); ++i)
                ASSERT_EQ(list[static_cast<int32_t>(i)], model[i]);
        }
    }
}
