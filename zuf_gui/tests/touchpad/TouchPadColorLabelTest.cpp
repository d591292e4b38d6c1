#include "TouchPadTestSupport.h"

#include "UAbstractMultiButtonSpec.h"
#include "UCmdMultiButtonSpec.h"
#include "UColorMultChangableWidget.h"
#include "UMultiButtonPackageSpec.h"
#include "UParamMultiButtonSpec.h"
#include "UWidgetInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TouchPadColorLabelTest : public touchtest::TouchPadScene
{
};

namespace
{
// A description the specs keep a clone of.
class LabelTestInfo : public UWidgetInfo
{
public:
    UWidgetInfo* Clone() const override { return new LabelTestInfo(*this); }
    UWidget* Create(UGraphObject*) override { return nullptr; }
    std::string GetId() const override { return "label test"; }
    int GetX() const override { return 0; }
    int GetY() const override { return 0; }
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
};

std::unique_ptr<UWidgetInfo> MakeInfo()
{
    return std::make_unique<LabelTestInfo>();
}
} // namespace

// The caption colour follows the state; a state without a colour of its
// own takes the label's.
TEST_F(TouchPadColorLabelTest, TheCaptionColourFollowsTheState)
{
    auto* label = new UColorMultChangableWidget(TouchAppLayer(), 0, 0, 0, 60, 20);
    label->Show();
    label->SetFgColor(0xFF112233u);
    EXPECT_EQ(0xFF112233u, label->GetFgColor()) << "no state colours yet";
    label->SetEnable(false);
    EXPECT_EQ(0xFF112233u, label->GetFgColor());

    label->SetFgColor(0xFFAA0000u, UWidget::STATE_MAX);
    label->SetFgColor(0xFF00BB00u, UWidget::STATE_DISABLE);
    EXPECT_EQ(0xFF00BB00u, label->GetFgColor()) << "disabled";
    label->SetEnable(true);
    EXPECT_EQ(0xFFAA0000u, label->GetFgColor()) << "every other state";
    label->SetFgColor(0xFF0000CCu, UWidget::STATE_NORMAL);
    EXPECT_EQ(0xFF0000CCu, label->GetFgColor()) << "a later colour replaces the state's";
    label->SetFgColor(0xFF123456u, static_cast<UWidget::UWidgetState>(19));
    label->SetFgColor(0xFF123456u, static_cast<UWidget::UWidgetState>(-1));
    EXPECT_EQ(0xFF0000CCu, label->GetFgColor()) << "no state outside 0 to 18";
    label->SetFgColor(0xFF445566u);
    EXPECT_EQ(0xFF0000CCu, label->GetFgColor()) << "the label's own colour is only the fall-back";
}

// The assignments copy what the touch-panel code relies on; the abstract
// spec clones to nothing.
TEST_F(TouchPadColorLabelTest, SpecAssignmentsCopyTheirMembers)
{
    UAbstractMultiButtonSpec abstract;
    EXPECT_EQ(nullptr, std::unique_ptr<UAbstractMultiButtonSpec>(abstract.Clone()));

    UMultiButtonSpec plain(11);
    plain.SetMultiButtonDisplayType(UMultiButtonDisplayType(2));
    UMultiButtonSpec plainCopy(0);
    plainCopy = plain;
    EXPECT_EQ(11, plainCopy.GetFuncId());
    EXPECT_EQ(UMultiButtonDisplayType(2), plainCopy.GetMultiButtonDisplayType());

    UCmdMultiButtonSpec cmd(12);
    cmd.SetMultiButtonDisplayType(UMultiButtonDisplayType(1));
    cmd.SetInfo(MakeInfo().get());
    UCmdMultiButtonSpec cmdCopy(0);
    cmdCopy = cmd;
    EXPECT_EQ(12, cmdCopy.GetFuncId());
    EXPECT_EQ(UMultiButtonDisplayType(1), cmdCopy.GetMultiButtonDisplayType());
    EXPECT_NE(nullptr, cmdCopy.GetInfo());

    // The source's flags are the opposite of the target's.
    UParamMultiButtonSpec paramCopy(0, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, -10, nullptr, false, false);
    UParamMultiButtonSpec param(13, nullptr, UCurProgressParam::PROGRESS_ASKED, -10, nullptr, true, false);
    param.SetHideProgress(!paramCopy.IsHideProgress());
    param.SetIsSubstitute(!paramCopy.IsSubstitute());
    param.SetRotate(!paramCopy.IsRotate());
    paramCopy = param;
    EXPECT_EQ(13, paramCopy.GetFuncId());
    EXPECT_EQ(param.IsHideProgress(), paramCopy.IsHideProgress());
    EXPECT_EQ(param.IsSubstitute(), paramCopy.IsSubstitute());
    EXPECT_EQ(param.IsRotate(), paramCopy.IsRotate());
    const bool substitute = param.IsSubstitute();
    const bool hidden = param.IsHideProgress();
    param.SetRotate(!param.IsRotate());
    EXPECT_NE(paramCopy.IsRotate(), param.IsRotate()) << "each setter stores its own flag";
    EXPECT_EQ(substitute, param.IsSubstitute());
    EXPECT_EQ(hidden, param.IsHideProgress());

    UMultiButtonPackageSpec package;
    package.SetFuncId(14);
    package.Append(new UMultiButtonSpec(15));
    UMultiButtonPackageSpec packageCopy;
    packageCopy = package;
    EXPECT_EQ(14, packageCopy.GetFuncId());
    ASSERT_EQ(1, packageCopy.GetChildCount());
    EXPECT_EQ(15, packageCopy.GetChild(0)->GetFuncId());
}
