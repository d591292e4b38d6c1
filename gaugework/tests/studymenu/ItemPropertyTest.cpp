/*
 * Checks the questions the menu code asks about an op by its id, and those a UMeasStudyDesc
 * answers for its entries taken together. Ids and answers rest on the definitions the fixture
 * loads, so a changed row there can change a result here. PropertyMenu turns a list of ids into a
 * descriptor of the NONE kind, which keeps item proposals out of these checks.
 */
#include "StudyMenuFixture.h"

#include "FakeMeasLayer.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefManagerEx.h"
#include "UMeasItemProperty.h"
#include "UMeasStudyDesc.h"

using namespace studymenu_test;

namespace
{
UMeasStudyDesc PropertyMenu(std::initializer_list<int32_t> ids)
{
    UMeasStudyDesc desc(UDefaultMeasStrategy::NONE_ITEM_STRATEGY);
    for (int32_t n_id : ids)
    {
        desc.AddMenuItem(MenuEntry(n_id));
    }
    return desc;
}
} // namespace

TEST_F(StudyMenuTest, ItemPropertiesOfOps)
{
    struct Case
    {
        int32_t nId;
        bool bAutoPw, bStudy, bPosition;
    };
    for (const Case& c : {Case{kAutoPw, true, false, false}, Case{kPwCalc, false, false, false},
                          Case{kDistA, false, false, false}, Case{kSelectable, false, false, true},
                          Case{kStudyAuto, false, true, false}, Case{kStudyClosed, false, false, false},
                          Case{kStudyEmpty, false, false, false}, Case{999999, false, false, false}})
    {
        EXPECT_EQ(UMeasItemProperty::IsAutoPwOp(c.nId), c.bAutoPw) << c.nId;
        EXPECT_EQ(UMeasItemProperty::IsStudyOp(c.nId), c.bStudy) << c.nId;
        EXPECT_EQ(UMeasItemProperty::IsPositionMeas(c.nId), c.bPosition) << c.nId;
    }
    UMeasDefManagerEx* p_mgr = UMeasDefManagerEx::GetInstance();
    // IsAutoPwOp is false for kPwCalc in the table above, yet this is true: HasAutoPwMeas looks
    // wider than the op's own kind. A null op answers false.
    EXPECT_TRUE(UMeasItemProperty::HasAutoPwMeas(p_mgr->GetOpItemById(kPwCalc)));
    EXPECT_TRUE(UMeasItemProperty::HasAutoPwMeas(p_mgr->GetOpItemById(kAutoPw)));
    EXPECT_FALSE(UMeasItemProperty::HasAutoPwMeas(p_mgr->GetOpItemById(kStrainCalc)));
    EXPECT_FALSE(UMeasItemProperty::HasAutoPwMeas(static_cast<UBaseMeasOpDef*>(nullptr)));
}

TEST_F(StudyMenuTest, MethodChoiceNeedsTwoUsableRulers)
{
    meas_test::FakeMeasLayer layer;
    layer.nViewMask = 0x7FF;
    EXPECT_TRUE(UMeasItemProperty::CanSelMethod(kAnyDist));
    EXPECT_FALSE(UMeasItemProperty::CanSelMethod(kSelectable));
    EXPECT_FALSE(UMeasItemProperty::CanSelMethod(kDistA));
    EXPECT_TRUE(PropertyMenu({kDistA, kAnyDist}).HasSelMethodMeas());
    // The mask changes while the layer is alive and the same op flips from true to false, so the
    // answer has to be worked out at each call and not stored with the op.
    layer.nViewMask = 0;
    EXPECT_FALSE(UMeasItemProperty::CanSelMethod(kAnyDist));
    EXPECT_FALSE(PropertyMenu({kDistA, kAnyDist}).HasSelMethodMeas());
}

TEST_F(StudyMenuTest, MenuFamiliesThroughItemProperties)
{
    EXPECT_TRUE(PropertyMenu({kDistA, kPwCalc}).HasPwMeas());
    EXPECT_FALSE(PropertyMenu({kDistA}).HasPwMeas());
    EXPECT_TRUE(PropertyMenu({kStudyLatest, kStudyAuto}).HasSubStudy());
    EXPECT_FALSE(PropertyMenu({kDistA, kStudyClosed}).HasSubStudy());
    EXPECT_TRUE(PropertyMenu({kSelectable}).HasPositionMeas());
    EXPECT_FALSE(PropertyMenu({kDistA}).HasPositionMeas());
}
