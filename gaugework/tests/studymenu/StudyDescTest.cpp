/*
 * Checks the menu descriptor, which owns the entries, a strategy and the indexes for the current,
 * next, default and remembered entry. SelectItem looks up the started item and lets the strategy
 * propose the next one; CorrectNextItem may later move both indexes after a finished measurement.
 * An index of -1 means no entry. Copying and assigning a descriptor are deliberately different and
 * are checked side by side. Angles go through the parameter manager's measuring side, and the
 * qualifier list through its fetus count, so these tests set them first.
 */
#include "StudyMenuFixture.h"

#include "FakeMeasLayer.h"
#include "UItemRouter.h"
#include "ULVAutoItemStrategy.h"
#include "UMeasStudyDesc.h"

#include <list>

using namespace studymenu_test;

namespace
{
// Returning by value may run the copy constructor, which drops the indexes and the view type. That
// is harmless while the helper adds entries only.
UMeasStudyDesc DescOf(UDefaultMeasStrategy::UDefaultStrategy e_kind, std::initializer_list<int32_t> ids)
{
    UMeasStudyDesc desc(e_kind);
    for (int32_t n_id : ids)
    {
        desc.AddMenuItem(MenuEntry(n_id));
    }
    return desc;
}
} // namespace

TEST_F(StudyMenuTest, AddMenuItemsSkipsPresentAndUnknownIds)
{
    UMeasStudyDesc desc(UDefaultMeasStrategy::AUTO_ITEM_STRATEGY);
    EXPECT_TRUE(desc.Empty());
    EXPECT_EQ(desc.GetMenuViewType(), UNDEF_MEAS_VIEW);
    // Repeats are dropped within one call as well as against entries already present. Of the seven
    // records in both calls only kDistA, kDistB and kDistC remain.
    desc.AddMenuItems({MenuEntry(kDistA), MenuEntry(kDistB), MenuEntry(kDistA), MenuEntry(999999)});
    desc.AddMenuItems({MenuEntry(kDistB), MenuEntry(kDistC), MenuEntry(kDistC)});
    ASSERT_EQ(desc.GetMenuItemList()->size(), 3U);
    EXPECT_EQ(desc.GetDispItemNum(), 3);
    EXPECT_EQ((*desc.GetMenuItemList())[2].m_nItemId, kDistC);
    EXPECT_TRUE(desc.IsItemInMenuList(kDistB));
    EXPECT_FALSE(desc.IsItemInMenuList(999999));
    EXPECT_EQ(desc.GetItemById(999999), nullptr);
    // Without checks, even an unknown id counts.
    desc.AddMenuItem(MenuEntry(999999));
    EXPECT_EQ(desc.GetDispItemNum(), 4);
    desc.SetViewType(MEAS_VIEW_B);
    desc.SetQualifier({2});
    desc.SetPositions({5});
    desc.SelectItem(kDistA, static_cast<RULER_TYPE>(1), false);
    // Reset is not the same as a new descriptor: the positions and the strategy stay, while
    // entries, qualifiers and view type go. The remembered index returns to 0 and not to -1, even
    // though the menu is now empty.
    desc.Reset();
    EXPECT_TRUE(desc.Empty());
    EXPECT_EQ(desc.GetDispItemNum(), 0);
    EXPECT_EQ(desc.GetCurrentIndex(), -1);
    EXPECT_EQ(desc.GetNextIndex(), -1);
    EXPECT_EQ(desc.GetRememberIndex(), 0);
    EXPECT_EQ(desc.GetMenuViewType(), UNDEF_MEAS_VIEW);
    EXPECT_TRUE(desc.GetQualifier().empty());
    EXPECT_EQ(desc.GetPositions(), std::vector<int32_t>{5});
    EXPECT_NE(desc.GetStrategy(), nullptr);
}

TEST_F(StudyMenuTest, SelectItemProposesOrKeeps)
{
    UMeasStudyDesc desc = DescOf(UDefaultMeasStrategy::AUTO_ITEM_STRATEGY, {kDistA, kDistB, kDistC});
    // With true and no earlier proposal, only the current index is set.
    desc.SelectItem(kDistA, static_cast<RULER_TYPE>(1), true);
    EXPECT_EQ(desc.GetCurrentIndex(), 0);
    EXPECT_EQ(desc.GetNextIndex(), -1);
    desc.SelectItem(kDistA, static_cast<RULER_TYPE>(1), false);
    EXPECT_EQ(desc.GetNextIndex(), 1);
    ASSERT_NE(desc.GetNextItem(), nullptr);
    EXPECT_EQ(desc.GetNextItem()->m_nItemId, kDistB);
    // True again, but now a proposal exists: it is worked out anew and moves from 1 to 0, because
    // the search wraps after the last entry.
    desc.SelectItem(kDistC, static_cast<RULER_TYPE>(1), true);
    EXPECT_EQ(desc.GetCurrentIndex(), 2);
    EXPECT_EQ(desc.GetNextIndex(), 0);
    // An id outside the menu clears both indexes, so an old proposal does not outlive it.
    desc.SelectItem(999999, static_cast<RULER_TYPE>(1), false);
    EXPECT_EQ(desc.GetCurrentIndex(), -1);
    EXPECT_EQ(desc.GetNextIndex(), -1);
    desc.ResetMenuState();
    EXPECT_EQ(desc.GetNextItem(), nullptr);
    // The strategy sees the descriptor's count.
    desc.SetDispItemNum(0);
    desc.SelectItem(kDistA, static_cast<RULER_TYPE>(1), false);
    EXPECT_EQ(desc.GetNextIndex(), -1);
    EXPECT_TRUE(desc.IsNextStrategy());
    EXPECT_FALSE(UMeasStudyDesc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY).IsNextStrategy());
}

TEST_F(StudyMenuTest, MissingStrategyIsReported)
{
    // Kind 9 has no strategy, so the descriptor lives on with a null one.
    UMeasStudyDesc desc(static_cast<UDefaultMeasStrategy::UDefaultStrategy>(9));
    desc.AddMenuItem(MenuEntry(kDistA));
    // Reports made while building the descriptor are dropped, so that the count below belongs to
    // SelectItem alone.
    m_pAsserts->Clear();
    desc.SelectItem(kDistA, static_cast<RULER_TYPE>(1), false);
    ASSERT_EQ(m_pAsserts->Count(), 1U);
    EXPECT_EQ(m_pAsserts->Reported()[0], "m_pDefaultStrategy");
    EXPECT_EQ(desc.GetCurrentIndex(), -1);
    // Without a strategy the null list must not be read, and the copy below must not try to clone.
    desc.CorrectNextItem(kDistA, nullptr);
    UMeasStudyDesc copy(desc);
    EXPECT_EQ(copy.GetStrategy(), nullptr);
}

TEST_F(StudyMenuTest, CorrectNextItemAfterLVMeasurement)
{
    UMeasStudyDesc desc =
        DescOf(UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY, {kRVAWd, kRVIDd, kIVSd, kLVIDd, kLVPWd});
    desc.SetCurrentIndex(0);
    std::vector<int32_t> one = {kRVIDd};
    // kRVAWd is at place 0, so one finished measurement gives next 1, and current is set to the
    // entry before it, 0. With three finished the pair becomes 3 and 2.
    desc.CorrectNextItem(kRVAWd, &one);
    EXPECT_EQ(desc.GetCurrentIndex(), 0);
    EXPECT_EQ(desc.GetNextIndex(), 1);
    std::vector<int32_t> three = {kRVAWd, kRVIDd, kIVSd};
    desc.CorrectNextItem(kRVAWd, &three);
    EXPECT_EQ(desc.GetCurrentIndex(), 2);
    EXPECT_EQ(desc.GetNextIndex(), 3);
    // No correction keeps the proposal.
    std::vector<int32_t> many(9, kRVAWd);
    // Nine finished measurements point beyond the five entries. The strategy answers -1, and the
    // descriptor must not store that over the existing proposal.
    desc.CorrectNextItem(kRVAWd, &many);
    EXPECT_EQ(desc.GetNextIndex(), 3);
    UMeasStudyDesc plain = DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kRVAWd, kRVIDd});
    plain.CorrectNextItem(kRVAWd, &three);
    EXPECT_EQ(plain.GetCurrentIndex(), -1);
    EXPECT_EQ(plain.GetNextIndex(), -1);
}

TEST_F(StudyMenuTest, CopyStartsAfreshAssignmentTakesAll)
{
    UMeasStudyDesc desc = DescOf(UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY, {kLVIDd, kLVIDs, kDistA});
    desc.SetViewType(MEAS_VIEW_B);
    desc.SetPWMeas(true);
    desc.SetQualifier({2, 3});
    desc.SelectItem(kLVIDd, static_cast<RULER_TYPE>(1), false);
    desc.SetDefaultItem(kLVIDs);
    desc.RememberItem(kDistA);
    auto* p_lv = dynamic_cast<ULVAutoItemStrategy*>(desc.GetStrategy());
    ASSERT_NE(p_lv, nullptr);
    EXPECT_TRUE(p_lv->m_bDiastoleMet);

    // Copy construction takes the entries, the qualifiers and the PW flag, but starts without
    // current, next and default entry and without a view type. Its strategy is a clone with no
    // phase met, so the LV sequence begins again.
    UMeasStudyDesc copy(desc);
    EXPECT_EQ(copy.GetCurrentIndex(), -1);
    EXPECT_EQ(copy.GetNextIndex(), -1);
    EXPECT_EQ(copy.GetDefaultIndex(), -1);
    EXPECT_EQ(copy.GetRememberIndex(), 0);
    EXPECT_EQ(copy.GetMenuViewType(), UNDEF_MEAS_VIEW);
    EXPECT_TRUE(copy.IsPWMeas());
    EXPECT_EQ(copy.GetQualifier(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(copy.GetMenuItemList()->size(), 3U);
    auto* p_copy_lv = dynamic_cast<ULVAutoItemStrategy*>(copy.GetStrategy());
    ASSERT_NE(p_copy_lv, nullptr);
    EXPECT_NE(p_copy_lv, p_lv);
    EXPECT_FALSE(p_copy_lv->m_bDiastoleMet || p_copy_lv->m_bSystoleMet);

    UMeasStudyDesc assigned(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    // Assignment also carries the progress: current 0, next 1, default 1, remembered 2 and the
    // view type. The strategy is still a separate object of the source's kind, so neither
    // descriptor can free or change the other's.
    assigned = desc;
    EXPECT_EQ(assigned.GetCurrentIndex(), 0);
    EXPECT_EQ(assigned.GetNextIndex(), 1);
    EXPECT_EQ(assigned.GetDefaultIndex(), 1);
    EXPECT_EQ(assigned.GetRememberIndex(), 2);
    EXPECT_EQ(assigned.GetMenuViewType(), MEAS_VIEW_B);
    ASSERT_NE(assigned.GetStrategy(), nullptr);
    EXPECT_NE(assigned.GetStrategy(), desc.GetStrategy());
    EXPECT_EQ(assigned.GetStrategy()->GetDefaultStrategy(), UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY);
}

TEST_F(StudyMenuTest, DefaultAndRememberedEntries)
{
    UMeasStudyDesc desc = DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kDistA, kDistB});
    EXPECT_EQ(desc.GetDefalutItem(), nullptr);
    EXPECT_EQ(desc.SetDefaultItem(kDistB), 1);
    ASSERT_NE(desc.GetDefalutItemByCurImg(), nullptr);
    EXPECT_EQ(desc.GetDefalutItemByCurImg()->m_nItemId, kDistB);
    EXPECT_EQ(desc.SetDefaultItem(999999), -1);
    // Resetting the default picks the first entry, or -1 when the menu has none, as the empty
    // descriptor shows.
    desc.ResetDefaultItem();
    EXPECT_EQ(desc.GetDefaultIndex(), 0);
    UMeasStudyDesc empty(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    empty.ResetDefaultItem();
    EXPECT_EQ(empty.GetDefaultIndex(), -1);
    // An entry is remembered before RememberItem is ever called, because the index starts at 0.
    ASSERT_NE(desc.GetRememberItem(), nullptr);
    desc.RememberItem(kDistB);
    EXPECT_EQ(desc.GetRememberIndex(), 1);
    // An unknown id leaves the remembered index as it was.
    desc.RememberItem(999999);
    EXPECT_EQ(desc.GetRememberIndex(), 1);
    // Clearing and resetting differ: after the first there is no remembered entry, after the
    // second it is entry 0 again.
    desc.ClearRememberItem();
    EXPECT_EQ(desc.GetRememberItem(), nullptr);
    desc.ResetRememberItem();
    EXPECT_EQ(desc.GetRememberIndex(), 0);
}

TEST_F(StudyMenuTest, QualifierKindsHideFetusWithOneFetus)
{
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    desc.SetQualifier({2, 4, 3});
    UMeasParamMng::GetInstance()->SetFetusNum(1);
    // Qualifier 4 is filtered out when the list is read and not when it is stored, so it returns
    // in its old place once there are two fetuses.
    EXPECT_EQ(desc.GetQualifier(), (std::vector<int32_t>{2, 3}));
    UMeasParamMng::GetInstance()->SetFetusNum(2);
    EXPECT_EQ(desc.GetQualifier(), (std::vector<int32_t>{2, 4, 3}));
}

TEST_F(StudyMenuTest, OtherViewsLeaveOutTheFirstOwnView)
{
    meas_test::FakeMeasLayer layer;
    layer.vecViewTypes = {MEAS_VIEW_B, static_cast<MEAS_VIEW_TYPE>(1), MEAS_VIEW_B};
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    desc.SetViewType(MEAS_VIEW_B);
    std::vector<MEAS_VIEW_TYPE> vec_views;
    // Only the first view equal to the descriptor's own is left out; the second MEAS_VIEW_B stays
    // in the result.
    desc.GetOtherViewMenuInfo(vec_views);
    EXPECT_EQ(vec_views, (std::vector<MEAS_VIEW_TYPE>{static_cast<MEAS_VIEW_TYPE>(1), MEAS_VIEW_B}));
}

TEST_F(StudyMenuTest, EntryFieldsById)
{
    UMeasStudyDesc desc = DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kDistA, kSelectable});
    RULER_TYPE e_ruler = static_cast<RULER_TYPE>(0);
    EXPECT_TRUE(desc.ModifyRulerType(kDistA, static_cast<RULER_TYPE>(9)));
    EXPECT_TRUE(desc.GetRulerType(kDistA, e_ruler));
    EXPECT_EQ(e_ruler, 9);
    EXPECT_FALSE(desc.ModifyRulerType(999999, static_cast<RULER_TYPE>(9)));
    EXPECT_FALSE(desc.GetRulerType(999999, e_ruler));
    EXPECT_TRUE(desc.ModifyPosition(kDistA, static_cast<QUAL_POSITION_PROPERTY_ENUM>(3)));
    EXPECT_EQ(desc.GetItemById(kDistA)->m_ePosition, 3);
    EXPECT_FALSE(desc.ModifyPosition(999999, static_cast<QUAL_POSITION_PROPERTY_ENUM>(3)));
    int32_t n_angle = 0;
    UMeasParamMng::GetInstance()->SetMeasSide(1);
    EXPECT_TRUE(desc.ModifyAngle(kDistA, 7));
    UMeasParamMng::GetInstance()->SetMeasSide(2);
    EXPECT_TRUE(desc.ModifyAngle(kDistA, 8));
    // The angle is read for the side set at the moment of the call. Side 2 gives 8, while the 7
    // written under side 1 stays in the left field.
    EXPECT_TRUE(desc.GetAngle(kDistA, n_angle));
    EXPECT_EQ(n_angle, 8);
    EXPECT_EQ(desc.GetItemById(kDistA)->m_nLeftAngle, 7);
    EXPECT_FALSE(desc.GetAngle(999999, n_angle));
    EXPECT_FALSE(desc.ModifyAngle(999999, 1));
    // Routers and refreshes.
    UItemRouter router(std::list<int32_t>{kDistA});
    EXPECT_TRUE(desc.ModifyRuler(router, static_cast<RULER_TYPE>(11)));
    EXPECT_EQ(desc.GetItemById(kDistA)->m_eRulerType, 11);
    UItemRouter absent(std::list<int32_t>{999999});
    // Through a router the result is true even when no entry matches, unlike the call by id above.
    // It cannot be used to tell whether something changed.
    EXPECT_TRUE(desc.ModifyAngle(absent, 3));
    desc.RefreshRuler(kSelectable, static_cast<RULER_TYPE>(12));
    desc.RefreshPosition(kSelectable, static_cast<QUAL_POSITION_PROPERTY_ENUM>(1));
    // Side 2 is still set from above, so the angle lands in the right field.
    desc.RefreshAngle(kSelectable, 5);
    EXPECT_EQ(desc.GetItemById(kSelectable)->m_eRulerType, 12);
    EXPECT_EQ(desc.GetItemById(kSelectable)->m_ePosition, 1);
    EXPECT_EQ(desc.GetItemById(kSelectable)->m_nRightAngle, 5);
    EXPECT_EQ(desc.GetItemById(kDistA)->m_eRulerType, 11);
}

TEST_F(StudyMenuTest, FamilyPredicatesSearchTheOpTree)
{
    // The strain measurement need not be a menu entry itself: the study in the first menu leads to
    // it, and so does the calculation in the second. An id without a definition simply counts as
    // no match.
    EXPECT_TRUE(DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kDistA, kStudyStrain}).HasStrainMeas());
    EXPECT_TRUE(DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kStrainCalc}).HasStrainMeas());
    EXPECT_FALSE(DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kDistA, kStudyAuto}).HasStrainMeas());
    EXPECT_FALSE(DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {999999}).HasStrainMeas());
    EXPECT_FALSE(DescOf(UDefaultMeasStrategy::NONE_ITEM_STRATEGY, {kDistA}).HasIMTMeas());
}
