// The progress buttons: the activated flash after a change of the shown
// text (and none when the text stays), the figure rate from the percentage
// and its inverted form, the formatter that has no figure range, the key
// spin and other adjustments as UI events, and the switch value.

#include "UProgressTouchPadButton.h"
#include "UScaleTouchPadButton.h"
#include "USwitchProgressTouchPadButton.h"

#include "FakeParamOwner.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"
#include "ValueShowingPage.h"
#include "WidgetMessages.h"

#include "UChildMessage.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UUiQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int kFunc = 611;
constexpr int kOwnerId = 0x1001460, kIn = 0x2621, kOut = 0x2622;

// Still formats a text, but says it is no integer parameter. That leaves the button without begin,
// end, current and step figures, which FormatterWithoutFigureRangeIsReported needs.
class TextOnlyFormatter : public MenuTestParamToStr
{
public:
    TextOnlyFormatter() : MenuTestParamToStr("t") {}
    bool IsIntParam() const override { return false; }
};

// The owner starts at value 3 and 40 percent. Tests change the owner's fields and call
// PublishValue to send the notice, or publish ticks to let time pass.
class ProgressButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        functions.AddOwned(kFunc, ScopedMenuFuncLibrary::ParamFunc, "Gain", kOwnerId, kIn, kOut);
        owner = std::make_unique<FakeParamOwner>(kOwnerId, kIn, kOut);
        owner->m_Value = 3;
        owner->m_Percentage = 40;
        page = new ValueShowingPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        // The buttons go with the page, before the owner they are subscribed to.
        delete page;
        page = nullptr;
        owner.reset();
        TouchPadScene::TearDown();
    }
    // Function, formatter and subscription are set before InitParam, which reads the first value
    // through them. The page takes the button as a child, so callers do not delete it.
    template <class B> B* Make(UParamToStr* formatter)
    {
        auto* button = new B(page, 0, 0, 0, 146, 76);
        button->SetFuncId(kFunc);
        button->SetParamToStr(formatter);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->Show();
        button->InitParam();
        return button;
    }
    // Time passes through published ticks alone, with the elapsed units in the last argument, so
    // the tests do not depend on a clock.
    void Tick(int units) { ticker.PublishMessage(UProgressTouchPadButton::MSG_TIME_TICK, 0, units); }

    ScopedMenuFuncLibrary functions;
    MenuTestParamToStr format{"v"};
    std::unique_ptr<FakeParamOwner> owner;
    UObject ticker{nullptr, 0};
    UWidget* page = nullptr;
};
} // namespace

TEST_F(ProgressButtonTest, ChangedTextFlashesForHalfASecond)
{
    auto* button = Make<UProgressTouchPadButton>(&format);
    EXPECT_STREQ(button->GetParamStr(), "v3");
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_NORMAL);

    owner->PublishValue(4);
    EXPECT_STREQ(button->GetParamStr(), "v4");
    EXPECT_TRUE(button->IsModifying());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_SELECTED);
    // The first tick counts 1, the next ones their time: 1 + 5 x 10 = 51.
    for (int i = 0; i < 5; ++i)
        Tick(10);
    // After five ticks the count is 1 + 4 x 10 = 41, still short of the limit. The sixth brings it
    // to 51 and ends the flash.
    EXPECT_TRUE(button->IsModifying());
    Tick(10);
    EXPECT_FALSE(button->IsModifying());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_NORMAL);

    // A disabled button shows disabled even while modifying.
    owner->PublishValue(5);
    button->SetEnable(false);
    EXPECT_TRUE(button->IsModifying());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_DISABLE);
}

TEST_F(ProgressButtonTest, SameTextDoesNotFlash)
{
    auto* button = Make<UProgressTouchPadButton>(&format);
    // The notice arrives, yet it formats to "v3" again. The flash hangs on the text having
    // changed, not on a notice having come.
    owner->PublishValue(3);
    EXPECT_FALSE(button->IsModifying());
    EXPECT_EQ(button->GetWidgetState(), UWidget::STATE_NORMAL);
}

TEST_F(ProgressButtonTest, FigureRateFromThePercentage)
{
    auto* progress = Make<UProgressTouchPadButton>(&format);
    auto* scale = Make<UScaleTouchPadButton>(&format);
    EXPECT_FLOAT_EQ(progress->GetProgressRate(), 0.4f);
    // The scale button turns the rate round: 1 - 0.4 = 0.6 at 40 percent, and 1 - 0.75 = 0.25
    // further down.
    EXPECT_FLOAT_EQ(scale->GetProgressRate(), 0.6f);
    EXPECT_EQ(scale->GetType(), 172);
    EXPECT_EQ(scale->GetWidgetType(), UString("UTouchPadButton"));

    // The percentage is not part of the notice. It is set first so that both buttons find 75 when
    // the published value makes them ask again.
    owner->m_Percentage = 75;
    owner->PublishValue(9);
    EXPECT_FLOAT_EQ(progress->GetProgressRate(), 0.75f);
    EXPECT_FLOAT_EQ(scale->GetProgressRate(), 0.25f);

    // Without a figure the plain rate falls to 0 whatever the percentage, and the inverted button
    // shows 1 - 0 = 1.
    progress->SetFigure(false);
    scale->SetFigure(false);
    EXPECT_FLOAT_EQ(progress->GetProgressRate(), 0.0f);
    EXPECT_FLOAT_EQ(scale->GetProgressRate(), 1.0f);
}

TEST_F(ProgressButtonTest, FormatterWithoutFigureRangeIsReported)
{
    TextOnlyFormatter text;
    // Placed before Make because the report comes while the button is being initialised.
    ScopedAssertRecorder asserts;
    auto* button = Make<UProgressTouchPadButton>(&text);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "begin_pt && end_pt && cur_data_pt && step_pt");
    // No range: no position, and no division by an empty range.
    EXPECT_FLOAT_EQ(button->GetProgressRate(), 0.0f);
}

TEST_F(ProgressButtonTest, AdjustmentsLeaveAsUiEvents)
{
    auto* button = Make<UProgressTouchPadButton>(&format);
    touchtest::TakeUi1Events();
    // The size of a spin is the last argument: 2, 3 gives 3 and 3, 2 gives -2.
    UMessage spinUp = WidgetMessages::Make(UProgressTouchPadButton::MSG_KEY_SPIN_FIRST, 2, 3);
    UMessage spinDown = WidgetMessages::Make(UProgressTouchPadButton::MSG_KEY_SPIN_LAST, 3, 2);
    UMessage keyDown = WidgetMessages::Make(UProgressTouchPadButton::MSG_KEY_DOWN, 0, 0);
    // This code follows directly on the first spin message but is neither of the two known kinds.
    // It is reported once and still leaves as an event with amount 0.
    UMessage odd = WidgetMessages::Make(UProgressTouchPadButton::MSG_KEY_SPIN_FIRST + 1, 5, 4);
    struct Row
    {
        const char* what;
        std::function<void()> act;
        long long amount;
        size_t asserts;
    };
    // The lambdas hold references to the button and the messages above, so the rows can be run
    // only inside this test. A release posts 1 even though no press came before it.
    const Row rows[] = {
        {"spin forward", [&] { button->HandleSyncMessage(&spinUp); }, 3, 0},
        {"spin backward", [&] { button->HandleSyncMessage(&spinDown); }, -2, 0},
        {"key down", [&] { button->HandleSyncMessage(&keyDown); }, 1, 0},
        {"adjust", [&] { button->OnAdjust(-7); }, -7, 0},
        {"release", [&] { UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, 5, 5); button->MouseLBUp(&up); }, 1, 0},
        {"spin of another kind", [&] { button->HandleSyncMessage(&odd); }, 0, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Made anew for each row, so the count starts at zero and a report belongs to the row that
        // caused it.
        ScopedAssertRecorder asserts;
        row.act();
        const std::vector<UStandardUi> events = touchtest::TakeUi1Events();
        ASSERT_FALSE(events.empty());
        // Just the first event is compared, so an action may post others after it.
        EXPECT_EQ(events.front(), (UStandardUi{kFunc, 4, row.amount}));
        EXPECT_EQ(asserts.Count(), row.asserts);
    }

    button->SetEnable(false);
    button->HandleSyncMessage(&spinUp);
    EXPECT_TRUE(touchtest::TakeUi1Events().empty());
}

TEST_F(ProgressButtonTest, SwitchKeepsItsValue)
{
    // Set before Make, so the first value of the switch comes from the set-up and not from a
    // notice.
    owner->m_Value = 1;
    auto* button = Make<USwitchProgressTouchPadButton>(&format);
    EXPECT_EQ(button->GetType(), 173);
    EXPECT_TRUE(button->GetParamBool());
    owner->PublishValue(0);
    EXPECT_FALSE(button->GetParamBool());
    // 2 counts as on as well, so the switch does not compare with 1.
    owner->PublishValue(2);
    EXPECT_TRUE(button->GetParamBool());
}
