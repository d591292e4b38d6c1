// The menu record makers, their factory and the menu flag tool over the
// definition fixture plus definition/studymenu-items.sql and
// definition/desctool-items.sql, with a fresh working database as the
// current exam's store and the image interface fake installed.

#include "FakeMeasImgInterface.h"
#include "MeasListSubscriber.h"
#include "ScopedAssertRecorder.h"
#include "ScriptedDefinitionSuite.h"
#include "StudyMenuFixture.h"
#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemStateCreater.h"
#include "UMeasItemStateCreaterFactory.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasStudyDesc.h"
#include "UMeasStudyDescTool.h"
#include "UStudyMeasItemStateCreater.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace studymenu_test
{
namespace
{
// Ops and studies of desctool-items.sql.
constexpr int32_t kDescSideDist = 164001, kDescSideOnly = 164002, kDescSixty = 164003, kDescStrainHist = 164004;
constexpr int32_t kDescStrainPlain = 164005, kDescPlain = 164006, kDescExtCalc = 164007;
constexpr int32_t kDescSideDistItem = 164011, kDescSideOnlyItem = 164012, kDescPlainItem = 164016;
constexpr int32_t kDescStudySub = 2970, kDescStudyBladder = 2971, kDescStudyClosed = 2972, kDescStudyTool = 2973;
constexpr int32_t kDescStudyPw = 2974;
// The view masks of B and D images.
constexpr int32_t kDescMaskB = 1, kDescMaskD = 8;

// The menu tool's publications, each with a copy of its id list.
using DescToolNote = meas_test::PublishedList;

class DescToolListener : public meas_test::MeasListSubscriber
{
public:
    DescToolListener() : MeasListSubscriber({}, {5450, 5452, 5456}) {}
};

std::string DescToolQualifier(int32_t n_loc, int32_t n_dist)
{
    UMeasQualifier qualifier;
    if (n_loc > 0)
        qualifier.SetValueByCategory(QUAL_LOC, n_loc);
    if (n_dist > 0)
        qualifier.SetValueByCategory(QUAL_DIST, n_dist);
    return qualifier.CreateQualifierString();
}

const UMeasItemInfo* DescToolEntry(const std::vector<UMeasItemInfo>& vec_items, int32_t n_id)
{
    for (const UMeasItemInfo& item : vec_items)
    {
        if (item.m_nItemId == n_id)
            return &item;
    }
    return nullptr;
}
} // namespace

class DescToolTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        meas_test::ScriptedDefinitionSuite::Start("definition/studymenu-items.sql");
        ASSERT_TRUE(meas_test::ScriptedDefinitionSuite::Make("definition/studymenu-items.sql",
                                                             meas_test::ReadTestScript("definition/desctool-items.sql")));
    }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        UMeasParamMng::DelInstance();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pDb = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pDb);
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        m_pListener = std::make_unique<DescToolListener>();
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        m_pListener.reset();
        m_pImg.reset();
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pDb = nullptr;
        m_pAsserts.reset();
        UMeasParamMng::DelInstance();
    }

    void Store(int32_t n_item, const std::string& str_qualifier)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item;
        data.m_strQualifier = str_qualifier;
        data.m_nMeasSequence = 0;
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nUnit = 3001;
        value.m_nDataFlag = 2;
        value.m_value.fValue = 12.5f;
        data.m_vecData.push_back(value);
        ASSERT_TRUE(m_pDb->SaveData(&data, false, nullptr));
    }

    // The menu of a study as the study builds it.
    static std::unique_ptr<UMeasStudyDesc> BuiltMenu(int32_t n_study, MEAS_VIEW_TYPE e_view = MEAS_VIEW_B)
    {
        auto p_desc = std::make_unique<UMeasStudyDesc>(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
        UMeasItemStateCreaterFactory::UpdateDesc(p_desc.get(), n_study, 1, e_view);
        return p_desc;
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    UDBMeasManage* m_pDb = nullptr;
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    std::unique_ptr<DescToolListener> m_pListener;
};

TEST_F(DescToolTest, RecordOfEachKindOfOp)
{
    struct Case
    {
        int32_t nOp;
        int32_t nKind;
        bool bSkip;
        bool bExtended;
        size_t nSubs;
    };
    const Case a_cases[] = {
        {kDescPlain, 3, false, false, 0},     {kDescSixty, 3, true, false, 0},
        {kDescStrainHist, 3, true, false, 0}, {kDescStrainPlain, 3, false, false, 0},
        {kRAP, 3, true, false, 0},            {kDescExtCalc, 2, false, true, 0},
        {kStrainCalc, 2, false, false, 0},    {kDescStudySub, 1, true, true, 2},
        {kDescStudyClosed, 1, false, false, 0},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(c.nOp);
        std::unique_ptr<UMeasItemStateCreater> p_creater(UMeasItemStateCreaterFactory::CreateMeasItemStateCreater(c.nOp));
        ASSERT_NE(p_creater, nullptr);
        EXPECT_EQ(dynamic_cast<UStudyMeasItemStateCreater*>(p_creater.get()) != nullptr, c.nKind == 1);
        std::vector<UMeasItemInfo> vec_items(1);
        EXPECT_EQ(p_creater->CreateItemsInfo(vec_items, 1), 1);
        ASSERT_EQ(vec_items.size(), 2u);
        const UMeasItemInfo& item = vec_items[1];
        EXPECT_EQ(item.m_nItemId, c.nOp);
        EXPECT_EQ(item.m_eItemKind, c.nKind);
        EXPECT_EQ(item.m_bSkip, c.bSkip);
        EXPECT_EQ(item.m_bExtended, c.bExtended);
        EXPECT_TRUE(item.m_bEnabled);
        EXPECT_FALSE(item.m_bMeasured);
        EXPECT_STREQ(item.GetCaption(), UMeasDefManagerEx::GetInstance()->GetOpItemById(c.nOp)->GetCaption());
        ASSERT_EQ(item.m_vecSubItems.size(), c.nSubs);
        if (c.nKind != 3)
        {
            EXPECT_EQ(static_cast<int32_t>(item.m_eRulerType), 255);
            EXPECT_EQ(item.m_nLeftAngle, 13);
            EXPECT_EQ(item.m_nRightAngle, 13);
        }
    }
    EXPECT_EQ(m_pAsserts->Count(), 0u);

    // The sub entries of the extended study, in definition order.
    std::vector<UMeasItemInfo> vec_items;
    UStudyMeasItemStateCreater(kDescStudySub).CreateItemsInfo(vec_items, 1);
    ASSERT_EQ(vec_items.size(), 1u);
    ASSERT_EQ(vec_items[0].m_vecSubItems.size(), 2u);
    EXPECT_EQ(vec_items[0].m_vecSubItems[0].m_nItemId, kDescPlain);
    EXPECT_EQ(vec_items[0].m_vecSubItems[1].m_nItemId, kDescSideOnly);
    EXPECT_EQ(vec_items[0].m_vecSubItems[1].m_eItemKind, 3);
}

TEST_F(DescToolTest, MissingOpsAreReported)
{
    std::vector<UMeasItemInfo> vec_items;
    std::unique_ptr<UMeasItemStateCreater> p_creater(UMeasItemStateCreaterFactory::CreateMeasItemStateCreater(99999));
    ASSERT_NE(p_creater, nullptr);
    EXPECT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(p_creater->CreateItemsInfo(vec_items, 1), 0);
    EXPECT_TRUE(vec_items.empty());
    ASSERT_EQ(m_pAsserts->Count(), 2u);
    EXPECT_EQ(m_pAsserts->Reported()[1], "p_op_def");

    m_pAsserts->Clear();
    EXPECT_EQ(UStudyMeasItemStateCreater(kDescPlain).CreateItemsInfo(vec_items, 1), 0);
    EXPECT_TRUE(vec_items.empty());
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "is_study");

    m_pAsserts->Clear();
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    UMeasItemStateCreaterFactory::UpdateDesc(&desc, kDescPlain, 1, MEAS_VIEW_B);
    EXPECT_TRUE(desc.Empty());
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "p_op_def && p_op_def->IsStudyOp()");
    // A null menu does nothing at all.
    m_pAsserts->Clear();
    UMeasItemStateCreaterFactory::UpdateDesc(nullptr, kDescStudyTool, 1, MEAS_VIEW_B);
    UMeasStudyDescTool::RefreshMeasuredFlag(nullptr, kDescStudyTool);
    UMeasStudyDescTool::RefreshEnabledFlag(nullptr, kDescMaskB, kDescStudyTool);
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    EXPECT_TRUE(m_pListener->vecNotes.empty());
}

TEST_F(DescToolTest, UpdateDescFillsTheMenuFromTheStudy)
{
    auto p_desc = BuiltMenu(kDescStudyTool);
    const std::vector<int32_t> vec_expected = {kDescSideDist, kDescSideOnly,  kDescSixty,   kDescStrainHist,
                                               kDescStrainPlain, kDescPlain, kDescExtCalc, kDescStudySub,
                                               kDescStudyBladder, kDescStudyClosed};
    std::vector<int32_t> vec_ids;
    for (const UMeasItemInfo& item : *p_desc->GetMenuItemList())
        vec_ids.push_back(item.m_nItemId);
    EXPECT_EQ(vec_ids, vec_expected);
    EXPECT_EQ(p_desc->GetMenuViewType(), MEAS_VIEW_B);
    // The study's default child is the plain op.
    ASSERT_NE(p_desc->GetDefalutItem(), nullptr);
    EXPECT_EQ(p_desc->GetDefalutItem()->m_nItemId, kDescPlain);
    ASSERT_NE(p_desc->GetRememberItem(), nullptr);
    EXPECT_EQ(p_desc->GetRememberItem()->m_nItemId, kDescPlain);
    EXPECT_FALSE(p_desc->IsPWMeas());
    // The side and distance qualifiers of the ops reach the menu.
    EXPECT_FALSE(p_desc->GetQualifier().empty());

    // Building again adds nothing twice.
    UMeasItemStateCreaterFactory::UpdateDesc(p_desc.get(), kDescStudyTool, 1, MEAS_VIEW_B);
    EXPECT_EQ(p_desc->GetMenuItemList()->size(), vec_expected.size());
    EXPECT_EQ(m_pAsserts->Count(), 0u);
}

TEST_F(DescToolTest, PwFlagOnlyOnDopplerViews)
{
    struct Case
    {
        int32_t nStudy;
        MEAS_VIEW_TYPE eView;
        bool bPw;
    };
    const Case a_cases[] = {
        {kDescStudyPw, MEAS_VIEW_D, true},  {kDescStudyPw, MEAS_VIEW_B, false}, {kDescStudyPw, MEAS_VIEW_M, false},
        {kDescStudyTool, MEAS_VIEW_D, false},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << c.nStudy << " view " << c.eView);
        auto p_desc = BuiltMenu(c.nStudy, c.eView);
        EXPECT_EQ(p_desc->IsPWMeas(), c.bPw);
    }
    // A disabled PW entry does not count.
    auto p_desc = BuiltMenu(kDescStudyPw, MEAS_VIEW_D);
    for (UMeasItemInfo& item : *p_desc->GetMenuItemList())
        item.m_bEnabled = item.m_nItemId != kAutoPw;
    UMeasStudyDescTool::SetMenuDescPwMeasProp(p_desc.get(), MEAS_VIEW_D);
    EXPECT_FALSE(p_desc->IsPWMeas());
    // Once set, another view clears it.
    for (UMeasItemInfo& item : *p_desc->GetMenuItemList())
        item.m_bEnabled = true;
    UMeasStudyDescTool::SetMenuDescPwMeasProp(p_desc.get(), MEAS_VIEW_D);
    EXPECT_TRUE(p_desc->IsPWMeas());
    UMeasStudyDescTool::SetMenuDescPwMeasProp(p_desc.get(), MEAS_VIEW_C);
    EXPECT_FALSE(p_desc->IsPWMeas());
}

TEST_F(DescToolTest, DefaultEntryFromTheStudy)
{
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(kDescStudyTool));
    ASSERT_NE(p_study, nullptr);
    // A menu without the default op: no default, the remembered entry stays.
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    std::vector<UMeasItemInfo> vec_items = {MenuEntry(kDescSideDist), MenuEntry(kDescSideOnly)};
    desc.AddMenuItems(vec_items);
    desc.RememberItem(kDescSideOnly);
    EXPECT_FALSE(UMeasStudyDescTool::SetDefaultItem(p_study, desc));
    EXPECT_EQ(desc.GetDefaultIndex(), -1);
    EXPECT_EQ(desc.GetRememberIndex(), 1);
    // With it: both indexes point at it.
    desc.AddMenuItems({MenuEntry(kDescPlain)});
    EXPECT_TRUE(UMeasStudyDescTool::SetDefaultItem(p_study, desc));
    EXPECT_EQ(desc.GetDefaultIndex(), 2);
    EXPECT_EQ(desc.GetRememberIndex(), 2);
    // A study naming no default answers false and changes nothing.
    auto* p_sub = dynamic_cast<UMeasCompositeOpDef*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(kDescStudyPw));
    ASSERT_NE(p_sub, nullptr);
    ASSERT_EQ(p_sub->GetDefaultId(), -1);
    EXPECT_FALSE(UMeasStudyDescTool::SetDefaultItem(p_sub, desc));
    EXPECT_EQ(desc.GetDefaultIndex(), 2);
}

TEST_F(DescToolTest, MeasuredPassPublishesChangesAndTheBladderStudyAlways)
{
    auto p_desc = BuiltMenu(kDescStudyTool);
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    // Nothing measured yet: only the automatic bladder study speaks.
    std::vector<DescToolNote> vec_measured = m_pListener->Of(5450);
    ASSERT_EQ(vec_measured.size(), 1u);
    EXPECT_EQ(vec_measured[0], (DescToolNote{5450, 0, 0, {kDescStudyBladder, kDescStudyTool}}));

    m_pListener->vecNotes.clear();
    Store(kDescPlainItem, "");
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    vec_measured = m_pListener->Of(5450);
    // The plain op, the extended study and its sub entry (its parent the
    // study entry), the other study entries, in menu order. The calculation
    // holding the op has no item of its own with a value.
    const std::vector<DescToolNote> vec_expected = {
        {5450, 1, 0, {kDescPlain, kDescStudyTool}},
        {5450, 1, 0, {kDescStudySub, kDescStudyTool}},     {5450, 1, 0, {kDescPlain, kDescStudySub}},
        {5450, 1, 0, {kDescStudyBladder, kDescStudyTool}}, {5450, 1, 0, {kDescStudyClosed, kDescStudyTool}},
    };
    EXPECT_EQ(vec_measured, vec_expected);
    EXPECT_TRUE(DescToolEntry(*p_desc->GetMenuItemList(), kDescPlain)->m_bMeasured);
    EXPECT_FALSE(DescToolEntry(*p_desc->GetMenuItemList(), kDescSideOnly)->m_bMeasured);

    // Unchanged flags are not published again, except the bladder study's.
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    vec_measured = m_pListener->Of(5450);
    ASSERT_EQ(vec_measured.size(), 1u);
    EXPECT_EQ(vec_measured[0].vecList, (std::vector<int32_t>{kDescStudyBladder, kDescStudyTool}));
}

TEST_F(DescToolTest, AllDonePassLooksUpEveryQualifierVariant)
{
    auto p_desc = BuiltMenu(kDescStudyTool);
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    // The six variants of the side- and distance-qualified op, in order,
    // each with whether it has a value; then the two of the side-only op.
    const int32_t a_codes[] = {0x31, 0x21, 0x11, 0x32, 0x22, 0x12};
    std::vector<DescToolNote> vec_expected;
    for (int32_t n_code : a_codes)
        vec_expected.push_back({5456, 0, 0, {n_code, kDescSideDist, kDescStudyTool}});
    vec_expected.push_back({5456, 0, 0, {1, kDescSideOnly, kDescStudyTool}});
    vec_expected.push_back({5456, 0, 0, {2, kDescSideOnly, kDescStudyTool}});
    std::vector<DescToolNote> vec_all_done = m_pListener->Of(5456);
    ASSERT_GE(vec_all_done.size(), vec_expected.size());
    EXPECT_EQ(std::vector<DescToolNote>(vec_all_done.begin(), vec_all_done.begin() + 8), vec_expected);

    // Five variants stored: still not done, every variant asked again.
    for (int32_t n_loc : {1, 2})
    {
        for (int32_t n_dist : {1, 2, 3})
        {
            if (n_loc != 2 || n_dist != 3)
                Store(kDescSideDistItem, DescToolQualifier(n_loc, n_dist));
        }
    }
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    vec_all_done = m_pListener->Of(5456);
    ASSERT_GE(vec_all_done.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(vec_all_done[i].vecList[0], a_codes[i]);
        EXPECT_EQ(vec_all_done[i].nWParam, i == 5 ? 0 : 1) << i;
    }
    EXPECT_EQ(DescToolEntry(*p_desc->GetMenuItemList(), kDescSideDist)->m_bAllDone, 0);

    // The last one stored: done, and the change is published after the six.
    Store(kDescSideDistItem, DescToolQualifier(2, 3));
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    vec_all_done = m_pListener->Of(5456);
    ASSERT_GE(vec_all_done.size(), 7u);
    EXPECT_EQ(vec_all_done[5].nWParam, 1);
    EXPECT_EQ(vec_all_done[6], (DescToolNote{5456, 1, 0, {kDescSideDist, kDescStudyTool}}));
    EXPECT_EQ(DescToolEntry(*p_desc->GetMenuItemList(), kDescSideDist)->m_bAllDone, 1);

    // The side-only op: both sides make it done; its value under the
    // extended study counts there too, with the study entry as parent.
    Store(kDescSideOnlyItem, DescToolQualifier(1, -1));
    Store(kDescSideOnlyItem, DescToolQualifier(2, -1));
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    vec_all_done = m_pListener->Of(5456);
    const DescToolNote side_done{5456, 1, 0, {kDescSideOnly, kDescStudyTool}};
    const DescToolNote sub_side_done{5456, 1, 0, {kDescSideOnly, kDescStudySub}};
    EXPECT_NE(std::find(vec_all_done.begin(), vec_all_done.end(), side_done), vec_all_done.end());
    EXPECT_NE(std::find(vec_all_done.begin(), vec_all_done.end(), sub_side_done), vec_all_done.end());
    // The study itself is never published (parent id -1).
    for (const DescToolNote& note : vec_all_done)
    {
        EXPECT_NE(note.vecList.back(), -1);
    }
}

TEST_F(DescToolTest, PlainOpsAreDoneWithAnyValueAndSubEntriesAllTogether)
{
    auto p_desc = BuiltMenu(kDescStudyTool);
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    Store(kDescPlainItem, "");
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshMeasuredFlag(p_desc.get(), kDescStudyTool);
    std::vector<DescToolNote> vec_changes;
    for (const DescToolNote& note : m_pListener->Of(5456))
    {
        if (note.vecList.size() == 2)
            vec_changes.push_back(note);
    }
    // The plain op and the sub study's plain sub entry changed, and the
    // studies shown without sub entries, which count as done by any value
    // below them; the extended sub study is not done while its side-only
    // entry is not.
    const std::vector<DescToolNote> vec_expected = {{5456, 1, 0, {kDescPlain, kDescStudyTool}},
                                                    {5456, 1, 0, {kDescPlain, kDescStudySub}},
                                                    {5456, 1, 0, {kDescStudyBladder, kDescStudyTool}},
                                                    {5456, 1, 0, {kDescStudyClosed, kDescStudyTool}}};
    EXPECT_EQ(vec_changes, vec_expected);
    const UMeasItemInfo* p_sub = DescToolEntry(*p_desc->GetMenuItemList(), kDescStudySub);
    ASSERT_NE(p_sub, nullptr);
    EXPECT_EQ(p_sub->m_bAllDone, 0);
    EXPECT_EQ(p_sub->m_vecSubItems[0].m_bAllDone, 1);
}

TEST_F(DescToolTest, EnabledPassFollowsTheViewsAndPublishesChanges)
{
    auto p_desc = BuiltMenu(kDescStudyTool);
    // On D images the distance ops are not usable.
    UMeasStudyDescTool::RefreshEnabledFlag(p_desc.get(), kDescMaskD, kDescStudyTool);
    const UMeasItemInfo* p_plain = DescToolEntry(*p_desc->GetMenuItemList(), kDescPlain);
    ASSERT_NE(p_plain, nullptr);
    EXPECT_FALSE(p_plain->m_bEnabled);
    // The extended study stays enabled; its sub entries follow the views
    // with the study as their parent.
    const UMeasItemInfo* p_sub = DescToolEntry(*p_desc->GetMenuItemList(), kDescStudySub);
    ASSERT_NE(p_sub, nullptr);
    EXPECT_TRUE(p_sub->m_bEnabled);
    EXPECT_FALSE(p_sub->m_vecSubItems[0].m_bEnabled);
    std::vector<DescToolNote> vec_enabled = m_pListener->Of(5452);
    const DescToolNote plain_off{5452, 0, 0, {kDescPlain, kDescStudyTool}};
    const DescToolNote sub_plain_off{5452, 0, 0, {kDescPlain, kDescStudySub}};
    EXPECT_NE(std::find(vec_enabled.begin(), vec_enabled.end(), plain_off), vec_enabled.end());
    EXPECT_NE(std::find(vec_enabled.begin(), vec_enabled.end(), sub_plain_off), vec_enabled.end());
    for (const DescToolNote& note : vec_enabled)
    {
        EXPECT_NE(note.vecList[0], kDescStudySub);
        EXPECT_EQ(note.nWParam, 0);
    }

    // Back on B images every change is published once; nothing when the
    // flags already agree.
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshEnabledFlag(p_desc.get(), kDescMaskB, kDescStudyTool);
    EXPECT_TRUE(DescToolEntry(*p_desc->GetMenuItemList(), kDescPlain)->m_bEnabled);
    // The strain ops stay disabled without elastography: they change nothing.
    size_t n_still_off = 0;
    for (const UMeasItemInfo& item : *p_desc->GetMenuItemList())
    {
        n_still_off += item.m_bEnabled ? 0 : 1;
        for (const UMeasItemInfo& sub : item.m_vecSubItems)
            n_still_off += sub.m_bEnabled ? 0 : 1;
    }
    EXPECT_FALSE(DescToolEntry(*p_desc->GetMenuItemList(), kDescStrainHist)->m_bEnabled);
    EXPECT_EQ(m_pListener->Of(5452).size() + n_still_off, vec_enabled.size());
    for (const DescToolNote& note : m_pListener->Of(5452))
    {
        EXPECT_EQ(note.nWParam, 1);
    }
    m_pListener->vecNotes.clear();
    UMeasStudyDescTool::RefreshEnabledFlag(p_desc.get(), kDescMaskB, kDescStudyTool);
    EXPECT_TRUE(m_pListener->Of(5452).empty());
}

TEST_F(DescToolTest, RulerPassPicksAUsableRulerOfAnAbstractOp)
{
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    // The op's abstract ruler (45) has rulers 1 and 62; the entry holds a
    // ruler of D images.
    desc.AddMenuItems({MenuEntry(kAnyDist, true, 34), MenuEntry(kDescPlain, true, 34)});
    UMeasStudyDescTool::RefreshEnabledFlag(&desc, kDescMaskB, kDescStudyTool);
    EXPECT_EQ(static_cast<int32_t>(desc.GetItemById(kAnyDist)->m_eRulerType), 1);
    // An op without a method choice keeps its entry's ruler.
    EXPECT_EQ(static_cast<int32_t>(desc.GetItemById(kDescPlain)->m_eRulerType), 34);
}

TEST_F(DescToolTest, UsableItemsOfAView)
{
    const std::vector<UMeasItemInfo> vec_dist = {MenuEntry(kDescPlain), MenuEntry(kDescSideOnly)};
    EXPECT_TRUE(UMeasStudyDescTool::HasUsableItem(vec_dist, kDescMaskB));
    EXPECT_FALSE(UMeasStudyDescTool::HasUsableItem(vec_dist, kDescMaskD));
    // A study entry is always usable.
    EXPECT_TRUE(UMeasStudyDescTool::HasUsableItem({MenuEntry(kDescPlain), MenuEntry(kDescStudyClosed, true, 255, 1)},
                                                  kDescMaskD));
    EXPECT_FALSE(UMeasStudyDescTool::HasUsableItem({}, kDescMaskB));
    EXPECT_EQ(m_pAsserts->Count(), 0u);
    // An entry without op is reported and passed over.
    EXPECT_TRUE(UMeasStudyDescTool::HasUsableItem({MenuEntry(99999), MenuEntry(kDescPlain)}, kDescMaskB));
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "op_def");
}
} // namespace studymenu_test
