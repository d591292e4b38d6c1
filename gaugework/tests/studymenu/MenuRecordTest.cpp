/*
 * Checks the small records behind a study menu: the entry with its caption and nested entries, the
 * start parameters, and the router that leads to a nested entry. A router holds a chain of ids
 * with the menu level at its back, and the entry's Modify methods follow it inward, one level per
 * step. The Change methods take an op id instead and reach the matching sub entries. Tests that
 * need definitions, the measuring side or recorded assertions use the fixture; the others are
 * plain tests.
 */
#include "StudyMenuFixture.h"

#include "UItemRouter.h"
#include "UMeasStartInfo.h"

#include <cstring>
#include <list>

using namespace studymenu_test;

TEST(MenuRecordTest, ItemInfoCopiesOwnCaptionAndSubEntries)
{
    UMeasItemInfo item = MenuEntry(kDistA);
    item.SetCaption("Dist A");
    item.m_vecSubItems.push_back(MenuEntry(kDistB));
    UMeasItemInfo copy(item);
    // Both the caption and the sub entry of the source change after the copy, so a copy that
    // shared either with its source would fail below.
    item.SetCaption("changed");
    item.m_vecSubItems[0].m_nItemId = 5;
    ASSERT_NE(copy.GetCaption(), nullptr);
    EXPECT_STREQ(copy.GetCaption(), "Dist A");
    EXPECT_EQ(copy.m_vecSubItems.at(0).m_nItemId, kDistB);
    UMeasItemInfo assigned;
    assigned.SetCaption("old");
    assigned = copy;
    EXPECT_STREQ(assigned.GetCaption(), "Dist A");
    // Equal text at different addresses: each record holds its own caption buffer, so releasing
    // one cannot leave the other dangling.
    EXPECT_NE(assigned.GetCaption(), copy.GetCaption());
    // Assigning a record its own sub entry keeps the data whole.
    assigned.m_vecSubItems[0].SetCaption("sub");
    // The source lives inside the vector that this assignment replaces. Its id, caption and sub
    // entries must be taken over before the old vector is released, or the values checked next
    // would be read from freed memory.
    assigned = assigned.m_vecSubItems[0];
    EXPECT_EQ(assigned.m_nItemId, kDistB);
    EXPECT_STREQ(assigned.GetCaption(), "sub");
}

TEST(MenuRecordTest, ClearKeepsCaptionRulerPositionAndSubEntries)
{
    UMeasItemInfo item = MenuEntry(kDistA, true, 7);
    item.SetCaption("c");
    item.m_bMeasured = item.m_bSkip = item.m_bExtended = true;
    item.m_bAllDone = 1;
    item.m_nLeftAngle = 3;
    item.m_ePosition = static_cast<QUAL_POSITION_PROPERTY_ENUM>(2);
    item.m_vecSubItems.push_back(MenuEntry(kDistB));
    // Clear is only a partial reset: id, kind, angle and flags go back, while caption, ruler 7,
    // position 2 and the sub entry stay. Code reusing a record must set those itself.
    item.Clear();
    EXPECT_EQ(item.m_nItemId, -1);
    EXPECT_EQ(item.m_eItemKind, 0);
    EXPECT_EQ(item.m_nLeftAngle, -1);
    EXPECT_FALSE(item.m_bEnabled || item.m_bMeasured || item.m_bSkip || item.m_bExtended);
    EXPECT_EQ(item.m_bAllDone, 0);
    EXPECT_STREQ(item.GetCaption(), "c");
    EXPECT_EQ(item.m_eRulerType, 7);
    EXPECT_EQ(item.m_ePosition, 2);
    EXPECT_EQ(item.m_vecSubItems.size(), 1U);
}

TEST(MenuRecordTest, StatesFromFlags)
{
    struct Case
    {
        bool bEnabled, bFlag;
        int32_t nState;
    };
    // The state is a sum: a disabled entry adds 2 and a set flag adds 4, so disabled and measured
    // gives 6.
    for (const Case& c : {Case{true, true, 4}, Case{false, true, 6}, Case{true, false, 0}, Case{false, false, 2}})
    {
        UMeasItemInfo item = MenuEntry(kDistA, c.bEnabled);
        item.m_bMeasured = c.bFlag;
        EXPECT_EQ(item.GetState(), c.nState);
        EXPECT_EQ(item.GetAllDoneState(), c.bEnabled ? 0 : 2);
        // Now the flags swap roles. GetState follows m_bMeasured and GetAllDoneState follows
        // m_bAllDone, and neither looks at the other's flag.
        item.m_bMeasured = false;
        item.m_bAllDone = c.bFlag ? 1 : 0;
        EXPECT_EQ(item.GetAllDoneState(), c.nState);
        EXPECT_EQ(item.GetState(), c.bEnabled ? 0 : 2);
    }
}

TEST(MenuRecordTest, StartInfoKeepsFirstParameter)
{
    UMeasStartInfo info(true);
    EXPECT_TRUE(info.UseDefault());
    EXPECT_FALSE(info.RulerSwitched());
    // The odd start value shows that a failed lookup leaves the caller's variable alone, so a
    // caller can preset a default.
    int32_t n_value = -7;
    EXPECT_FALSE(info.GetParam("Ruler", n_value));
    EXPECT_EQ(n_value, -7);
    info.AddParam("Ruler", 12);
    // A second value under the same name does not replace the first; the lookup still gives 12.
    info.AddParam("Ruler", 13);
    ASSERT_TRUE(info.GetParam("Ruler", n_value));
    EXPECT_EQ(n_value, 12);
    info.SetRulerSwitched(true);
    EXPECT_TRUE(info.RulerSwitched());
    EXPECT_FALSE(UMeasStartInfo(false).UseDefault());
}

TEST(MenuRecordTest, RouterWalksInwardFromMenuLevel)
{
    UItemRouter router(std::list<int32_t>{1, 2, 3});
    EXPECT_EQ(router.Current(), 3);
    EXPECT_FALSE(router.IsLast());
    EXPECT_TRUE(router.Next());
    EXPECT_EQ(router.Current(), 2);
    EXPECT_TRUE(router.Next());
    EXPECT_TRUE(router.IsLast());
    EXPECT_EQ(router.Current(), 1);
    // Stepping past the innermost id fails and leaves the router off the chain, where Current
    // gives -1 until Reset returns it to the back.
    EXPECT_FALSE(router.Next());
    EXPECT_EQ(router.Current(), -1);
    router.Reset();
    EXPECT_EQ(router.Current(), 3);
    router.PushBack(9);
    EXPECT_EQ(router.Current(), 9);
}

TEST_F(StudyMenuTest, EmptyRouterReportsAndStaysEmpty)
{
    UItemRouter empty_list{std::list<int32_t>{}};
    EXPECT_EQ(empty_list.Current(), -1);
    UItemRouter fresh;
    EXPECT_EQ(fresh.Current(), -1);
    EXPECT_FALSE(fresh.IsLast());
    // Two reports are expected for all the calls above, so using an empty route does not report at
    // every step.
    ASSERT_EQ(m_pAsserts->Count(), 2U);
    EXPECT_EQ(m_pAsserts->Reported()[0], "!list.empty()");
    EXPECT_EQ(m_pAsserts->Reported()[1], "!mRoute.empty()");
}

TEST_F(StudyMenuTest, RouterChangesTheEntryAtItsEnd)
{
    UMeasItemInfo study = MenuEntry(kStudyPlain, true, 255, 1);
    UMeasItemInfo inner = MenuEntry(kStudyAuto, true, 255, 1);
    inner.m_vecSubItems.push_back(MenuEntry(kDistA));
    study.m_vecSubItems.push_back(inner);
    // Innermost id first, outermost last: the walk begins at kStudyPlain, which must be the entry
    // being called, and ends at kDistA.
    UItemRouter router(std::list<int32_t>{kDistA, kStudyAuto, kStudyPlain});
    EXPECT_TRUE(study.ModifyRuler(router, static_cast<RULER_TYPE>(9)));
    EXPECT_EQ(study.m_vecSubItems[0].m_vecSubItems[0].m_eRulerType, 9);
    EXPECT_EQ(study.m_eRulerType, 255);
    UMeasParamMng::GetInstance()->SetMeasSide(2);
    // The walk above moved the router to its end, so it has to be reset before it can lead from
    // the study again.
    router.Reset();
    EXPECT_TRUE(study.ModifyAngle(router, 5));
    EXPECT_EQ(study.m_vecSubItems[0].m_vecSubItems[0].m_nRightAngle, 5);
    EXPECT_EQ(study.m_vecSubItems[0].m_vecSubItems[0].m_nLeftAngle, -1);
    // A chain leaving the entries changes nothing.
    UItemRouter lost(std::list<int32_t>{kDistB, kStudyAuto, kStudyPlain});
    EXPECT_FALSE(study.ModifyRuler(lost, static_cast<RULER_TYPE>(3)));
    EXPECT_EQ(m_pAsserts->Count(), 0U);
    // Here the very first id differs from the called entry, which is reported; a miss further in,
    // as with lost, only returns false.
    UItemRouter wrong(std::list<int32_t>{kDistA});
    EXPECT_FALSE(study.ModifyRuler(wrong, static_cast<RULER_TYPE>(3)));
    ASSERT_EQ(m_pAsserts->Count(), 1U);
    EXPECT_EQ(m_pAsserts->Reported()[0], "router.Current() == m_nItemId");
}

TEST_F(StudyMenuTest, UserChangesReachMatchingMeasurementEntries)
{
    UMeasItemInfo study = MenuEntry(kStudyPlain, true, 255, 1);
    study.m_vecSubItems.push_back(MenuEntry(kSelectable));
    study.m_vecSubItems.push_back(MenuEntry(kDistA));
    study.m_vecSubItems.push_back(MenuEntry(kLVIDdCopy));
    // Only an op that may change its method takes a ruler.
    study.ChangeRuler(kSelectable, static_cast<RULER_TYPE>(8));
    study.ChangeRuler(kDistA, static_cast<RULER_TYPE>(8));
    EXPECT_EQ(study.m_vecSubItems[0].m_eRulerType, 8);
    EXPECT_EQ(study.m_vecSubItems[1].m_eRulerType, 1);
    // Only an op with a position parameter takes a position.
    study.ChangePosition(kSelectable, static_cast<QUAL_POSITION_PROPERTY_ENUM>(2));
    study.ChangePosition(kDistA, static_cast<QUAL_POSITION_PROPERTY_ENUM>(2));
    EXPECT_EQ(study.m_vecSubItems[0].m_ePosition, 2);
    EXPECT_EQ(study.m_vecSubItems[1].m_ePosition, -1);
    // A pseudo op answers for the op it measures for.
    UMeasParamMng::GetInstance()->SetMeasSide(1);
    study.ChangeAngle(kLVIDd, 4);
    // The entry is found through kLVIDd and not through its own id, so this call changes nothing
    // and the angle stays 4.
    study.ChangeAngle(kLVIDdCopy, 6);
    EXPECT_EQ(study.m_vecSubItems[2].m_nLeftAngle, 4);
    EXPECT_EQ(study.m_vecSubItems[1].m_nLeftAngle, -1);
    EXPECT_EQ(study.m_nLeftAngle, -1);
}
