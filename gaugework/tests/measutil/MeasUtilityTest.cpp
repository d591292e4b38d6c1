// The measurement utility: rulers of operations, result windows, function
// keys, follicle rules, default items and the ruler lists users choose from.

#include "MeasUtilFixture.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasUtility.h"

#include <gtest/gtest.h>

using measutil_test::kViewB;
using measutil_test::kViewM;
using measutil_test::MeasUtilTest;

namespace
{
// Asks the static functions of UMeasUtility about ids from the fixture's definition rows and
// compares the answers with tables. Ruler answers for abstract operations depend on state set just
// before the call: the view mask of the fake layer and the ruler map of the fake preset service.
// The follicle rules depend on m_nFollicleMethod, which the registered accessor was given by
// address, so assigning the member is enough to switch the method. Shadow controllers depend on
// the contrast flag of the fake image side.
TEST_F(MeasUtilTest, RulerOfConcreteAndNonMeasurementOps)
{
    struct Case
    {
        int nOp;
        int nRuler;
    };
    // 255 is the answer for whatever has no ruler of its own: calculations, studies, items and ids
    // that name nothing.
    const Case cases[] = {
        {3301, 1},   // concrete, whatever the views
        {3321, 60},  //
        {3323, 143}, //
        {4201, 255}, // a calculation op
        {2201, 255}, // a study
        {6201, 255}, // an item
        {987654, 255}, // nothing at all
        {-5, 255},
    };
    for (int64_t n_views : {int64_t(0), kViewB, kViewM})
    {
        m_pLayer->nViewMask = n_views;
        for (const Case& c : cases)
            EXPECT_EQ(UMeasUtility::GetRulerTypeFromOp(c.nOp), c.nRuler) << c.nOp << " views " << n_views;
    }
    // Concrete rulers never ask the preset service.
    EXPECT_TRUE(m_pPreset->vecAsked.empty());
}

TEST_F(MeasUtilTest, RulerOfAbstractOps)
{
    struct Case
    {
        const char* what;
        int nOp;
        int64_t nViews;
        int nStored; // the user's stored ruler, -1 none
        int nRuler;
    };
    // Operation 3331 has the family 12, 13 and parameter 10 set to 12. A stored choice replaces 12
    // as the candidate, and a candidate the views do not support gives way to the first supported
    // member: stored 13 under view B ends at 12, no choice under view M ends at 13.
    const Case cases[] = {
        {"parameter 10 on its view", 3331, kViewB, -1, 12},
        {"parameter 10 off its view: first supported of the family", 3331, kViewM, -1, 13},
        {"stored choice replaces parameter 10", 3331, kViewB | kViewM, 13, 13},
        {"stored choice unsupported by the views", 3331, kViewB, 13, 12},
        {"stored choice outside the family: first of the family", 3331, kViewB, 5, 12},
        {"no view supports any member: the candidate stays", 3331, 0, -1, 12},
        {"no choosing: parameter 10 whatever the views", 3332, kViewB, 12, 13},
        {"pelvic angle without choosing: three-point angle", 3333, kViewB, -1, 141},
        {"no parameter 10: first of the family", 3334, kViewB, -1, 1},
        {"fixed family ignores the stored choice", 3335, kViewB, 83, 125},
    };
    for (const Case& c : cases)
    {
        m_pLayer->nViewMask = c.nViews;
        // The service lives for the whole test, so without this the choice stored for 3331 in one
        // row would still answer the next.
        m_pPreset->mapRuler.clear();
        if (c.nStored != -1)
            m_pPreset->mapRuler[c.nOp] = c.nStored;
        EXPECT_EQ(UMeasUtility::GetRulerTypeFromOp(c.nOp), c.nRuler) << c.what;
    }
}

TEST_F(MeasUtilTest, PseudoOpAsksWithItsContextId)
{
    m_pLayer->nViewMask = kViewB | kViewM;
    m_pPreset->mapRuler[3331] = 13;
    // No choice is stored under 3336 itself, so 13 can only come from the entry of 3331.
    EXPECT_EQ(UMeasUtility::GetRulerTypeFromOp(3336), 13);
    ASSERT_FALSE(m_pPreset->vecAsked.empty());
    EXPECT_EQ(m_pPreset->vecAsked.back(), 3331);
}

TEST_F(MeasUtilTest, ResultWindowTypes)
{
    m_pLayer->nViewMask = kViewB;
    struct Case
    {
        int nOp;
        int nType;
    };
    const Case cases[] = {
        {3321, 9}, {3322, 10}, {3323, 11}, {3301, 16}, {3331, 16}, {4201, 16}, {3324, 12}, {987654, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMeasUtility::GetResultWindowType(c.nOp), c.nType) << c.nOp;
}

TEST_F(MeasUtilTest, FunctionKeyTable)
{
    struct Case
    {
        int nMeas;
        int nFunc;
    };
    const Case cases[] = {
        {110552, 1000838}, {110560, 1000842}, {100210, 1001279}, {100001, 1000808}, {100067, 1000809},
        {100011, 1000812}, {113994, 1000798}, {100002, -1},     {0, -1},          {-1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UMeasUtility::GetFuncIdFromMeasId(c.nMeas), c.nFunc) << c.nMeas;
}

TEST_F(MeasUtilTest, FollicleSubControllersByMethod)
{
    struct Case
    {
        int nMethod;
        int nOp;
        int nSub;
        bool bCan;
    };
    // Method 1 refuses 3312 to 3315 and method 2 refuses 3313, but just below operation 4201:
    // under 2201 or 3301 the same sub controllers are allowed.
    const Case cases[] = {
        {1, 4201, 3311, true},  {1, 4201, 3312, false}, {1, 4201, 3313, false}, {1, 4201, 3316, true},
        {1, 4201, 3314, false}, {1, 4201, 3315, false}, {2, 4201, 3311, true},  {2, 4201, 3312, true},
        {2, 4201, 3313, false}, {0, 4201, 3313, true},  {3, 4201, 3312, true},  {1, 2201, 3312, true},
        {2, 3301, 3313, true},  {1, 4201, -1, false},
    };
    for (const Case& c : cases)
    {
        m_nFollicleMethod = c.nMethod;
        EXPECT_EQ(UMeasUtility::CanDoSubController(c.nOp, c.nSub), c.bCan)
            << "method " << c.nMethod << " op " << c.nOp << " sub " << c.nSub;
    }
}

TEST_F(MeasUtilTest, FollicleVolumeItemsThatNeedNoCalculation)
{
    struct Case
    {
        int nMethod;
        int nOp;
        int nItem;
        bool bNotNeeded;
    };
    // An item is not needed when the method leaves its sub controller out, as 3313 under method 2
    // or 3315 under method 1. The item must also lie in range: 112737 and 112752 count, their
    // neighbours 112736 and 112753 do not, and 113431 counts while 113432 does not.
    const Case cases[] = {
        {2, 3313, 112737, true},  {2, 3311, 112737, false}, {1, 3312, 112752, true},  {1, 3311, 113416, false},
        {1, 3313, 113431, true},  {0, 3313, 112740, false}, {2, 3313, 112736, false}, {2, 3313, 112753, false},
        {2, 3313, 113432, false}, {1, 4201, 112740, false}, {1, 0, 112740, false},    {1, -3, 112740, false},
        {1, 3316, 112740, false}, {1, 3315, 112740, true},
    };
    for (const Case& c : cases)
    {
        m_nFollicleMethod = c.nMethod;
        EXPECT_EQ(UMeasUtility::IsNotNeedCalc(c.nOp, c.nItem), c.bNotNeeded)
            << "method " << c.nMethod << " op " << c.nOp << " item " << c.nItem;
    }
}

TEST_F(MeasUtilTest, ShadowControllersFollowContrast)
{
    m_pImg->bContrastOn = false;
    EXPECT_FALSE(UMeasUtility::HaveToCreateShadowController());
    m_pImg->bContrastOn = true;
    EXPECT_TRUE(UMeasUtility::HaveToCreateShadowController());
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    // Cleared along with the registration, so that nothing later in the test reaches for the fake
    // through this member.
    m_pImg = nullptr;
    EXPECT_FALSE(UMeasUtility::HaveToCreateShadowController());
}

TEST_F(MeasUtilTest, DefaultItemOfComposites)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    // The cast gives null for an unknown id as well as for a definition that is no composite, so
    // the check below covers both before the pointer is used.
    auto* p_study = dynamic_cast<UMeasCompositeOpDef*>(p_manager->GetOpItemById(2201));
    ASSERT_NE(p_study, nullptr);
    EXPECT_EQ(UMeasUtility::GetDefaultItem(p_study), 3302);
    auto* p_calc = dynamic_cast<UMeasCompositeOpDef*>(p_manager->GetOpItemById(4201));
    ASSERT_NE(p_calc, nullptr);
    // The expected value is read from the definition itself: its default id, or -1 if it has none.
    EXPECT_EQ(UMeasUtility::GetDefaultItem(p_calc), p_calc->HasDefault() ? p_calc->GetDefaultId() : -1);
    EXPECT_EQ(UMeasUtility::GetDefaultItem(nullptr), -1);
}

TEST_F(MeasUtilTest, RulerListsOfOps)
{
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    struct Case
    {
        int nOp;
        int64_t nViews;
        std::vector<RULER_TYPE> vecRulers;
    };
    // The list holds just what the views support, so 3331 has an empty list under mask 0 although
    // GetRulerTypeFromOp still answers 12 there. For 3332 the list gives 118, not the 13 that
    // GetRulerTypeFromOp answers.
    const Case cases[] = {
        {3331, kViewB | kViewM, {RULER_TYPE(12), RULER_TYPE(13)}},
        {3331, kViewM, {RULER_TYPE(13)}},
        {3331, 0, {}},
        {3332, kViewM, {RULER_TYPE(118)}}, // no choosing: the op's own ruler
        {3301, 0, {RULER_TYPE(1)}},
    };
    for (const Case& c : cases)
    {
        m_pLayer->nViewMask = c.nViews;
        EXPECT_EQ(UMeasUtility::GetRulerList(p_manager->GetOpItemById(c.nOp)), c.vecRulers) << c.nOp;
    }
    EXPECT_TRUE(UMeasUtility::GetRulerList(nullptr).empty());
}
} // namespace
