// Command buttons made from their control specs: the kind chosen by the UI
// style, the icon parameter and the function id.

#include "UCmdTouchPadButton.h"
#include "UCmdTouchPadButtonSpec.h"
#include "UTouchPadAdvanceFeatureCmdButton.h"
#include "UTouchPadButtonSpec.h"

#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class CtrlSpecCreateTest : public touchtest::TouchPadScene
{
};
} // namespace

TEST_F(CtrlSpecCreateTest, CommandKindFollowsTheStyleSpelling)
{
    struct Case
    {
        const char* style;
        bool advanced;
    };
    const Case cases[] = {
        {"AdvaceFeature", true},
        {"AdvanceFeature", false},
        {"advacefeature", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        UCmdTouchPadButtonSpec spec(12, 5, 6, 70, 40);
        spec.SetAppUiStyle(c.style);
        spec.SetFuncID(321);
        spec.SetParmMap({{"ICOFileName", "cmd.png"}});
        std::unique_ptr<UWidget> widget(spec.CreateCtrl(TouchAppLayer()));
        auto* button = dynamic_cast<UCmdTouchPadButton*>(widget.get());
        ASSERT_NE(button, nullptr) << c.style;
        EXPECT_EQ(dynamic_cast<UTouchPadAdvanceFeatureCmdButton*>(button) != nullptr, c.advanced) << c.style;
        EXPECT_EQ(button->GetFuncId(), 321) << c.style;
        EXPECT_EQ(button->GetIconFileName(), "cmd.png") << c.style;
        EXPECT_EQ(button->GetId(), 12);
        UPoint at;
        button->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), 5);
        EXPECT_EQ(at.GetY(), 6);
        EXPECT_EQ(button->GetWidth(), 70);
        EXPECT_EQ(button->GetHeight(), 40);
    }
}

TEST_F(CtrlSpecCreateTest, PlainButtonSpecMakesAPlainButton)
{
    UTouchPadButtonSpec spec(4, 1, 2, 30, 20);
    std::unique_ptr<UWidget> widget(spec.CreateCtrl(TouchAppLayer()));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(dynamic_cast<UCmdTouchPadButton*>(widget.get()), nullptr);
    EXPECT_NE(dynamic_cast<UTouchPadButton*>(widget.get()), nullptr);
    EXPECT_EQ(widget->GetWidth(), 30);
}
