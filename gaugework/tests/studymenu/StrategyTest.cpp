/*
 * Checks how a strategy picks the menu entry to propose after a measurement has started or
 * finished. The generator makes a strategy from its kind, and the kind can come from a study's
 * parameter. SelectItem then gives the index of the proposed entry, or -1 for no proposal, and
 * looks only at the first m_nDispItemNum entries. CorrectNextItem does the same from the finished
 * measurements. The LV strategy also remembers which heart phases it has met, so its answers
 * depend on the order of calls, while the other tests use a strategy with no such steps.
 */
#include "StudyMenuFixture.h"

#include "UAutoItemStrategy.h"
#include "UDefaultMeasStrategyGenerator.h"
#include "ULVAutoItemStrategy.h"
#include "ULatestItemStrategy.h"
#include "UMeasDefFacade.h"

#include <memory>
#include <typeinfo>

using namespace studymenu_test;

namespace
{
using StrategyPtr = std::unique_ptr<UDefaultMeasStrategy>;

// The generator hands over a raw pointer that the caller must own, hence the smart pointer. It is
// null for an unknown kind, which the tests rely on, so the count is set only when there is an
// object. Without that count the strategy would have no displayed entries to choose from.
StrategyPtr StrategyMake(UDefaultMeasStrategy::UDefaultStrategy e_kind, int32_t n_disp)
{
    StrategyPtr p(UDefaultMeasStrategyGenerator::CreateDefaultMeasStrategy(e_kind));
    if (p)
    {
        p->m_nDispItemNum = n_disp;
    }
    return p;
}

std::vector<UMeasItemInfo> StrategyMenu(std::initializer_list<int32_t> ids)
{
    std::vector<UMeasItemInfo> vec;
    for (int32_t n_id : ids)
    {
        vec.push_back(MenuEntry(n_id));
    }
    return vec;
}
} // namespace

TEST_F(StudyMenuTest, GeneratorMakesEachKindAndClonesIt)
{
    for (int32_t n_kind = 0; n_kind <= 5; ++n_kind)
    {
        const auto e_kind = static_cast<UDefaultMeasStrategy::UDefaultStrategy>(n_kind);
        StrategyPtr p = StrategyMake(e_kind, 0);
        ASSERT_NE(p, nullptr) << n_kind;
        EXPECT_EQ(p->GetDefaultStrategy(), e_kind);
        // Only kinds 3 and 5 call themselves next strategies.
        EXPECT_EQ(p->IsNextStrategy(), n_kind == 3 || n_kind == 5) << n_kind;
        p->m_nDispItemNum = 4;
        StrategyPtr p_clone(p->Clone());
        ASSERT_NE(p_clone, nullptr) << n_kind;
        EXPECT_EQ(p_clone->GetDefaultStrategy(), e_kind);
        // The count of 4 is not taken over by the clone. Whoever clones a strategy has to set the
        // count again before asking for a proposal.
        EXPECT_EQ(p_clone->m_nDispItemNum, 0);
        const UDefaultMeasStrategy& original = *p;
        const UDefaultMeasStrategy& clone = *p_clone;
        EXPECT_EQ(typeid(clone), typeid(original));
    }
    EXPECT_EQ(m_pAsserts->Count(), 0U);
    // One past the last kind: the result is null and the failure is reported, so callers must be
    // ready for a missing strategy.
    EXPECT_EQ(StrategyMake(static_cast<UDefaultMeasStrategy::UDefaultStrategy>(6), 0), nullptr);
    ASSERT_EQ(m_pAsserts->Count(), 1U);
    EXPECT_EQ(m_pAsserts->Reported()[0], "false");
}

TEST_F(StudyMenuTest, StudyParameterChoosesTheKind)
{
    struct Case
    {
        int32_t nStudy;
        UDefaultMeasStrategy::UDefaultStrategy eKind;
    };
    // A study without a usable strategy parameter, and an id with no definition, both end at the
    // NONE kind instead of failing.
    for (const Case& c : {Case{kStudyLV, UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY},
                          Case{kStudyAuto, UDefaultMeasStrategy::AUTO_ITEM_STRATEGY},
                          Case{kStudyLatest, UDefaultMeasStrategy::LATEST_ITEM_STRATEGY},
                          Case{kStudyNone, UDefaultMeasStrategy::NONE_ITEM_STRATEGY},
                          Case{kStudyPlain, UDefaultMeasStrategy::NONE_ITEM_STRATEGY},
                          Case{999999, UDefaultMeasStrategy::NONE_ITEM_STRATEGY}})
    {
        EXPECT_EQ(UDefaultMeasStrategyGenerator::StrategyOfStudy(c.nStudy), c.eKind) << c.nStudy;
    }
    EXPECT_TRUE(UMeasDefFacade::HasLVSpecialOrder(kStudyLV));
    EXPECT_TRUE(UMeasDefFacade::HasLVSpecialOrder(kLVIDd));
    EXPECT_FALSE(UMeasDefFacade::HasLVSpecialOrder(kStudyAuto));
    EXPECT_FALSE(UMeasDefFacade::HasLVSpecialOrder(kDistA));
}

TEST_F(StudyMenuTest, AutomaticSelectionCases)
{
    struct Case
    {
        const char* szName;
        int32_t nItem;
        int32_t nDisp;
        int32_t nRuler;          // ruler the item started with
        int32_t nSecondRuler;    // ruler of menu entry 1
        bool bSecondEnabled;
        bool bThirdEnabled;
        bool bFirstSkip;
        int32_t nExpected;
    };
    // The search starts behind the started item, wraps at the displayed count and reaches the item
    // itself last. With three displayed, kDistC at index 2 leads to 0. With two displayed and
    // entry 1 disabled, kDistA leads back to 0 although entry 2 is enabled, because entry 2 is not
    // displayed. A special or automatic ruler on entry 1 ends the search with -1; it does not move
    // on to entry 2.
    const Case cases[] = {
        {"next usable", kDistA, 3, 1, 1, true, true, false, 1},
        {"passes disabled", kDistA, 3, 1, 1, false, true, false, 2},
        {"wraps to first", kDistC, 3, 1, 1, true, true, false, 0},
        {"only usable proposes itself", kDistA, 3, 1, 1, false, false, false, 0},
        {"nothing displayed", kDistA, 0, 1, 1, true, true, false, -1},
        {"started beyond displayed", kDistC, 2, 1, 1, true, true, false, -1},
        {"only displayed usable is itself", kDistA, 2, 1, 1, false, true, false, 0},
        {"special ruler 34", kDistA, 3, 1, 34, true, true, false, -1},
        {"special ruler 165", kDistA, 3, 1, 165, true, true, false, -1},
        {"automatic ruler 90", kDistA, 3, 1, 90, true, true, false, -1},
        {"enabled skip entry proposes itself", kDistA, 3, 1, 1, true, true, true, 0},
        {"skip entry with 143 on a non-export op", kDistA, 3, 143, 1, true, true, true, 0},
        {"RAP never proposes", kRAP, 3, 1, 1, true, true, false, -1},
        {"not in menu", kSelectable, 3, 1, 1, true, true, false, -1},
        {"no op", 999999, 3, 1, 1, true, true, false, -1},
        {"no id", -1, 3, 1, 1, true, true, false, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<UMeasItemInfo> menu = StrategyMenu({kDistA, kDistB, kDistC});
        // The op is put into the menu so that -1 comes from the op itself and not from its
        // absence, which has a row of its own.
        if (c.nItem == kRAP)
        {
            menu[0].m_nItemId = kRAP;
        }
        // An enabled entry marked as skipped proposes itself, so the index stays 0 even though
        // entry 1 is usable.
        menu[0].m_bSkip = c.bFirstSkip;
        menu[1].m_eRulerType = static_cast<RULER_TYPE>(c.nSecondRuler);
        menu[1].m_bEnabled = c.bSecondEnabled;
        menu[2].m_bEnabled = c.bThirdEnabled;
        StrategyPtr p = StrategyMake(UDefaultMeasStrategy::AUTO_ITEM_STRATEGY, c.nDisp);
        EXPECT_EQ(p->SelectItem(c.nItem, &menu, static_cast<RULER_TYPE>(c.nRuler)), c.nExpected) << c.szName;
    }
    std::vector<UMeasItemInfo> empty;
    EXPECT_EQ(StrategyMake(UDefaultMeasStrategy::AUTO_ITEM_STRATEGY, 3)->SelectItem(kDistA, &empty,
                                                                                   static_cast<RULER_TYPE>(1)),
              -1);
}

TEST_F(StudyMenuTest, LatestAndNoneStrategies)
{
    const std::vector<UMeasItemInfo> menu = StrategyMenu({kDistA, kDistB});
    StrategyPtr p_latest = StrategyMake(UDefaultMeasStrategy::LATEST_ITEM_STRATEGY, 2);
    struct Case
    {
        int32_t nItem, nRuler, nExpected;
    };
    // This strategy proposes the item just started, so the result is the item's own index. The
    // ruler it started with can veto that: 22, 162 and 90 give -1, while 143 is let through.
    for (const Case& c : {Case{kDistB, 1, 1}, Case{kDistA, 1, 0}, Case{kDistA, 22, -1}, Case{kDistA, 162, -1},
                          Case{kDistA, 90, -1}, Case{kDistA, 143, 0}, Case{kSelectable, 1, -1}})
    {
        EXPECT_EQ(p_latest->SelectItem(c.nItem, &menu, static_cast<RULER_TYPE>(c.nRuler)), c.nExpected)
            << c.nItem << " " << c.nRuler;
    }
    EXPECT_FALSE(ULatestItemStrategy::IsSpecialOp(kStudyPlain, static_cast<RULER_TYPE>(90)));
    // These three kinds neither propose nor correct, even with a usable item and finished
    // measurements at hand.
    for (int32_t n_kind : {0, 1, 2})
    {
        StrategyPtr p = StrategyMake(static_cast<UDefaultMeasStrategy::UDefaultStrategy>(n_kind), 2);
        EXPECT_EQ(p->SelectItem(kDistA, &menu, static_cast<RULER_TYPE>(1)), -1);
        std::vector<int32_t> finished = {kDistA, kDistB};
        std::vector<UMeasItemInfo> copy = menu;
        EXPECT_EQ(p->CorrectNextItem(kDistA, &finished, &copy), -1);
    }
}

TEST_F(StudyMenuTest, LVListsFollowTableRowsAndModes)
{
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecMenu, vecD, vecS;
    };
    // The lists follow the table and not the menu: kLVPWd stands first in the menu, yet kLVIDd
    // comes first in the list. M mode ops count only when the menu has no 2-D op, so kMLVIDd drops
    // out beside kLVIDs. The pseudo op is placed by the op it stands for but keeps its own id in
    // the list.
    const Case cases[] = {
        {"2-D in table order", {kLVPWd, kDistA, kLVIDd, kLVIDs}, {kLVIDd, kLVPWd}, {kLVIDs}},
        {"M mode only", {kMLVIDs, kMIVSd, kMLVIDd}, {kMIVSd, kMLVIDd}, {kMLVIDs}},
        {"2-D wins over M mode", {kMLVIDd, kLVIDs}, {}, {kLVIDs}},
        {"pseudo op by its context", {kLVIDdCopy, kIVSd}, {kIVSd, kLVIDdCopy}, {}},
        {"no LV", {kDistA}, {}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<UMeasItemInfo> menu;
        for (int32_t n_id : c.vecMenu)
        {
            menu.push_back(MenuEntry(n_id));
        }
        std::vector<int32_t> vec_d;
        std::vector<int32_t> vec_s;
        // True comes back even for a menu without LV ops, so the lists and not the result tell
        // whether there is something to measure.
        EXPECT_TRUE(ULVAutoItemStrategy::GetMenuLVItem(&menu, vec_d, vec_s));
        EXPECT_EQ(vec_d, c.vecD) << c.szName;
        EXPECT_EQ(vec_s, c.vecS) << c.szName;
    }
}

TEST_F(StudyMenuTest, LVSequenceAlternatesPhasesThenGoesOn)
{
    struct Step
    {
        int32_t nItem, nExpected;
    };
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecMenu;
        std::vector<Step> vecSteps;
    };
    // In the 2-D menu kLVIDd leads to systole at index 3. Then kLVIDs completes the pair and leads
    // past the LV entries to 5. kLVPWd starts a new pair, so it leads to 3 again. Starting with
    // systole is different: kLVIDs leads back to diastole at 0, and kLVIDd then still asks for
    // systole at 1.
    const Case cases[] = {
        {"2-D",
         {kDistA, kLVIDd, kLVPWd, kLVIDs, kLVPWs, kDistB},
         {{kLVIDd, 3}, {kLVIDs, 5}, {kLVPWd, 3}, {kLVPWs, 5}, {kDistB, 0}, {kDistA, 1}}},
        {"systole first", {kLVIDd, kLVIDs, kDistA}, {{kLVIDs, 0}, {kLVIDd, 1}}},
        {"M mode", {kMLVIDd, kMIVSs, kMLVIDs, kDistA}, {{kMLVIDd, 1}, {kMIVSs, 3}, {kDistA, 0}}},
    };
    for (const Case& c : cases)
    {
        std::vector<UMeasItemInfo> menu;
        for (int32_t n_id : c.vecMenu)
        {
            menu.push_back(MenuEntry(n_id));
        }
        // One strategy serves all steps of a case, because the phases met so far live in it. The
        // same kLVIDs gives 5 after kLVIDd but 0 as a first step, so the steps cannot be
        // reordered.
        StrategyPtr p = StrategyMake(UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY, static_cast<int32_t>(menu.size()));
        for (const Step& s : c.vecSteps)
        {
            EXPECT_EQ(p->SelectItem(s.nItem, &menu, static_cast<RULER_TYPE>(1)), s.nExpected)
                << c.szName << " after " << s.nItem;
        }
        // A clone starts with neither phase met.
        auto* p_lv = dynamic_cast<ULVAutoItemStrategy*>(p.get());
        ASSERT_NE(p_lv, nullptr);
        // At least one phase is still marked here; otherwise the check on the clone would prove
        // nothing.
        EXPECT_TRUE(p_lv->m_bDiastoleMet || p_lv->m_bSystoleMet);
        StrategyPtr p_clone(p->Clone());
        auto* p_lv_clone = dynamic_cast<ULVAutoItemStrategy*>(p_clone.get());
        ASSERT_NE(p_lv_clone, nullptr);
        EXPECT_FALSE(p_lv_clone->m_bDiastoleMet || p_lv_clone->m_bSystoleMet);
    }
}

TEST_F(StudyMenuTest, LVCorrectionStepsAlongThePhase)
{
    struct Case
    {
        const char* szName;
        std::vector<int32_t> vecMenu;
        int32_t nOp;
        size_t nFinished;
        int32_t nExpected;
    };
    // The target is the op's place in its phase list plus the number of finished measurements.
    // kRVAWd at 0 with three finished gives 3, and kRVIDs at 1 with two finished gives 3. If the
    // sum runs past the list, as 0 + 3 does with three entries, or nothing is finished, the result
    // is -1.
    const Case cases[] = {
        {"three finished", {kRVAWd, kRVIDd, kIVSd, kLVIDd, kLVPWd, kLVIDs}, kRVAWd, 3, 3},
        {"list too short", {kRVAWd, kRVIDd, kIVSd}, kRVAWd, 3, -1},
        {"two finished", {kRVAWd, kRVIDd, kIVSd}, kRVAWd, 2, 2},
        {"none finished", {kRVAWd, kRVIDd}, kRVAWd, 0, -1},
        {"systole list", {kRVAWs, kRVIDs, kIVSs, kLVIDs}, kRVIDs, 2, 3},
        {"not LV", {kRVAWd, kDistA}, kDistA, 1, -1},
        {"LV not in menu", {kRVAWd, kRVIDd}, kLVPWd, 1, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<UMeasItemInfo> menu;
        for (int32_t n_id : c.vecMenu)
        {
            menu.push_back(MenuEntry(n_id));
        }
        // The list is filled with an unrelated id on purpose: only its length matters to the
        // correction.
        std::vector<int32_t> finished(c.nFinished, kDistA);
        StrategyPtr p = StrategyMake(UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY, static_cast<int32_t>(menu.size()));
        EXPECT_EQ(p->CorrectNextItem(c.nOp, &finished, &menu), c.nExpected) << c.szName;
    }
    // The target must be usable.
    std::vector<UMeasItemInfo> menu = StrategyMenu({kRVAWd, kRVIDd});
    menu[1].m_bEnabled = false;
    std::vector<int32_t> finished = {kRVAWd};
    // Place 0 plus one finished points at entry 1, which is disabled, so the answer is -1 and no
    // later entry is tried.
    EXPECT_EQ(StrategyMake(UDefaultMeasStrategy::LV_AUTO_ITEM_STRATEGY, 2)->CorrectNextItem(kRVAWd, &finished, &menu),
              -1);
}

TEST_F(StudyMenuTest, SearchByRuler83WrapsFromTheIndex)
{
    // The using-declaration makes the inherited search callable from the test without changing the
    // class under test.
    class Probe : public UAutoItemStrategy
    {
    public:
        using UAutoItemStrategy::FindNextIndex;
    };
    std::vector<UMeasItemInfo> menu = StrategyMenu({kDistA, kDistB, kDistC});
    menu[0].m_eRulerType = static_cast<RULER_TYPE>(83);
    Probe probe;
    probe.m_nDispItemNum = 3;
    // True asks for an entry with ruler 83, false for one without. The search begins after the
    // given index and ends on it, so this call passes 1 and 2 before it finds 0.
    EXPECT_EQ(probe.FindNextIndex(0, &menu, true), 0);
    EXPECT_EQ(probe.FindNextIndex(0, &menu, false), 1);
    // From 2 the search wraps, passes entry 0 because of its ruler and stops at 1, before it would
    // come back to 2.
    EXPECT_EQ(probe.FindNextIndex(2, &menu, false), 1);
    menu[0].m_bEnabled = false;
    EXPECT_EQ(probe.FindNextIndex(1, &menu, true), -1);
    probe.m_nDispItemNum = 0;
    EXPECT_EQ(probe.FindNextIndex(1, &menu, false), -1);
}
