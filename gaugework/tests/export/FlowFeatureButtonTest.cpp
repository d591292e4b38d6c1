// The Streamix panel's parameter button: a list button of the package's
// text converter for the parameter (the host's id converted first), shown
// and owned by its parent; no button for a parameter without a converter.

#include "TouchPadTestSupport.h"

#include "UMeasIdConvertAccessor.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasStreamixInterface.h"
#include "UParamTouchPadButton.h"
#include "UPopingListBottomButton.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

namespace
{
// The host numbers the parameters 5000 above the package.
class OffsetIds : public UMeasIdConvertAccessor
{
public:
    static constexpr int32_t kOffset = 5000;
    void ConvertExternalFuncId2Meas(int32_t& n_id) override { n_id -= kOffset; }
};

class FlowFeatureButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
        UUIFontGroup::ResetForTesting();
        TouchPadScene::TearDown();
    }

    touchtest::TouchPadTestPage* page = nullptr;
};
} // namespace

TEST_F(FlowFeatureButtonTest, ButtonOfAParameterWithAConverter)
{
    UParamTouchPadButton* p_button = UMeasStreamixInterface::CreateMeasParamBottomBtn(page, 140, 12, 20, 90, 40);
    ASSERT_NE(p_button, nullptr);
    auto* p_list = dynamic_cast<UPopingListBottomButton*>(p_button);
    ASSERT_NE(p_list, nullptr);
    EXPECT_EQ(p_button->Parent(), static_cast<UObjectData*>(page));
    EXPECT_TRUE(p_button->IsVisible());
    EXPECT_TRUE(p_button->GetCanBeVisible());
    EXPECT_EQ(p_button->GetFuncId(), 140);
    EXPECT_EQ(p_button->GetParamToStr(), UMeasMenuSpecFactory::GetParamToStr(140));
    EXPECT_EQ(p_button->GetWidth(), 90);
    EXPECT_EQ(p_button->GetHeight(), 40);
    // The page owns it: deleting the page takes the button along (the
    // sanitiser would report a leak otherwise).
}

TEST_F(FlowFeatureButtonTest, HostIdsAreConvertedForTheLookupOnly)
{
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(new OffsetIds());
    EXPECT_EQ(UMeasStreamixInterface::CreateMeasParamBottomBtn(page, 140, 0, 0, 50, 30), nullptr);
    UParamTouchPadButton* p_button =
        UMeasStreamixInterface::CreateMeasParamBottomBtn(page, OffsetIds::kOffset + 140, 0, 0, 50, 30);
    ASSERT_NE(p_button, nullptr);
    EXPECT_EQ(p_button->GetFuncId(), OffsetIds::kOffset + 140);
    UMeasIdConvertAccessorMng::Instance()->RegisterAccessor(nullptr);
    EXPECT_EQ(p_button->GetParamToStr(), UMeasMenuSpecFactory::GetParamToStr(140));
}

TEST_F(FlowFeatureButtonTest, NoButtonWithoutAConverter)
{
    for (const int n_param : {116, 123, 999, -1})
    {
        EXPECT_EQ(UMeasStreamixInterface::CreateMeasParamBottomBtn(page, n_param, 0, 0, 50, 30), nullptr) << n_param;
    }
    EXPECT_FALSE(page->HasChildren());
}
