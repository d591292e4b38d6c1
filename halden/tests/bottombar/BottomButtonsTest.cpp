// The bottom-bar parameter buttons against a fake owner: the value, the
// progress record and the percentage on start, the highlight after change
// notices on the time tick, the limit looks when stepped, the
// sub-function's caption and state, the console key, the touches of the
// kinds and their figures.

#include "BottomBarTestSupport.h"

#include "UCmdTouchpadBottomButton.h"
#include "UFractionTouchPadBottomButton.h"
#include "UGeneralImgFractionTouchPadBottomButton.h"
#include "UGeneralImgIndicatorTouchPadBottomButton.h"
#include "UParamProgressTouchPadUnit.h"
#include "UParamTouchPadBottomButton.h"
#include "UTouchPadBottomButton.h"
#include "UTouchPadBottomFractionProgressUnit.h"
#include "UTouchPadFractionProgressBar.h"

#include "ScopedAssertRecorder.h"

#include "UCurProgressParam.h"
#include "UFontDescriptor.h"
#include "ULabel.h"
#include "UNewWidgetInfo.h"

using namespace bottomtest;

namespace
{
std::vector<int> ChildRect(UWidget* widget)
{
    UPoint at;
    widget->GetRelativePosi(at);
    return {at.GetX(), at.GetY(), widget->GetWidth(), widget->GetHeight()};
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "<none>";
}

class BottomButtonsTest : public BottomBarTest
{
protected:
    // An indicator button on the main function with the formatter, started.
    UGeneralImgIndicatorTouchPadBottomButton* Indicator()
    {
        auto* button = Made<UGeneralImgIndicatorTouchPadBottomButton>(kFunc, &format, 200, 100);
        button->InitParam();
        return button;
    }
    UTouchPadBottomFractionProgressUnit* Unit(UTouchPadBottomButton* button)
    {
        return dynamic_cast<UTouchPadBottomFractionProgressUnit*>(button->GetProgressTouchPadUnit());
    }
};
} // namespace

// InitParam asks the value, fills the record and asks the percentage; the
// figure takes the text, the record and the percentage.
TEST_F(BottomButtonsTest, InitParamShowsValueRecordAndPercentage)
{
    AddMainFunc();
    owner->m_Value = 7;
    owner->m_Current = 3;
    owner->m_Total = 10;
    owner->m_Percentage = 30;
    auto* button = Indicator();
    EXPECT_EQ(owner->TakeCodes(), (std::vector<int>{9, 9, 34, 35}));
    EXPECT_STREQ(button->GetCaption(), "Gain");
    EXPECT_EQ(Text(button->GetParamStr()), "v7");
    auto* unit = Unit(button);
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->GetCaptionImp().CStr(), "v7");
    EXPECT_EQ(unit->GetCurrentProgress(), button->GetCurrentProgressParam());
    EXPECT_EQ(unit->GetCurrentProgress()->GetTotal(), 10);
    EXPECT_EQ(unit->GetPercentage(), 30);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_None);
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 1);
    // A second start neither doubles nor loses the notice.
    button->InitParam();
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 1);
    // With the need-show-string flag the record carries the text.
    button->SetNeedShowString(true);
    owner->PublishValue(4);
    EXPECT_EQ(button->GetCurrentProgressParam()->GetParamText(), "v4");
    delete button;
}

// Every change notice hands the owner's percentage to a figure that shows
// one and to its bar, whichever kind made them; a figure without a
// percentage takes none. The figures and bars are looked at through their
// full types here.
TEST_F(BottomButtonsTest, ChangeNoticesHandThePercentageToFractionFigures)
{
    AddMainFunc();
    struct Row
    {
        const char* name;
        UTouchPadBottomButton* button;
        bool fraction;
    };
    const Row rows[] = {
        {"fraction", Made<UFractionTouchPadBottomButton>(kFunc, &format, 200, 100), true},
        {"image fraction", Made<UGeneralImgFractionTouchPadBottomButton>(kFunc, &format, 200, 100), true},
        {"indicator", Made<UGeneralImgIndicatorTouchPadBottomButton>(kFunc, &format, 200, 100), true},
        {"param", Made<UParamTouchPadBottomButton>(kFunc, &format, 200, 100), false},
    };
    for (const Row& row : rows)
        row.button->InitParam();
    for (const int percent : {55, 0, 100, 7})
    {
        owner->m_Percentage = percent;
        owner->PublishValue(percent + 1);
        for (const Row& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(percent));
            UProgressTouchPadUnit* figure = row.button->GetProgressTouchPadUnit();
            ASSERT_NE(figure, nullptr);
            auto* fraction = dynamic_cast<UFractionProgressTouchPadUnit*>(figure);
            ASSERT_EQ(fraction != nullptr, row.fraction);
            if (fraction == nullptr)
                continue;
            EXPECT_EQ(fraction->GetPercentage(), percent);
            auto* bar = dynamic_cast<UTouchPadFractionProgressBar*>(fraction->GetProgressBar());
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetPercentage(), percent);
        }
    }
    for (const Row& row : rows)
        delete row.button;
}

// A button without a formatter only follows the notice; a notice then
// reports the missing formatter and changes nothing.
TEST_F(BottomButtonsTest, WithoutFormatterOnlyFollowsTheNotice)
{
    AddMainFunc();
    auto* button = Made<UParamTouchPadBottomButton>(kFunc, nullptr, 200, 100);
    button->InitParam();
    EXPECT_EQ(owner->TakeCodes(), std::vector<int>{});
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 1);
    ScopedAssertRecorder asserts;
    owner->PublishValue(5);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pParamtoStr"});
    EXPECT_EQ(button->GetParamStr(), nullptr);
    delete button;
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 0);
}

// Only a change notice (low byte 25) highlights; a second notice while
// the highlight runs does not restart its time.
TEST_F(BottomButtonsTest, HighlightFollowsChangeNoticesOnTheTick)
{
    AddMainFunc();
    auto* button = Indicator();
    auto* unit = Unit(button);
    Publish(kMsgOut, 24, 3);
    EXPECT_FALSE(button->IsHighlighting());
    EXPECT_EQ(SubscriptionCount(kTick, button), 0);
    EXPECT_EQ(Text(button->GetParamStr()), "v0");

    owner->PublishValue(3);
    EXPECT_TRUE(button->IsHighlighting());
    EXPECT_EQ(unit->GetState(), Left_Press_state);
    EXPECT_EQ(Text(button->GetParamStr()), "v3");
    TimeTicks(1, 10); // 100 ms
    owner->PublishValue(4);
    EXPECT_EQ(Text(button->GetParamStr()), "v4");
    EXPECT_EQ(SubscriptionCount(kTick, button), 1);
    TimeTicks(1, kHighlightUnits - 11);
    EXPECT_TRUE(button->IsHighlighting());
    EXPECT_EQ(button->GetHighlightTime(), kHighlightUnits - 1);
    TimeTicks(1, 1);
    EXPECT_FALSE(button->IsHighlighting());
    EXPECT_EQ(unit->GetState(), Normal_state);
    EXPECT_EQ(SubscriptionCount(kTick, button), 0);
    delete button;
}

// Stepped by hand at an end the figure shows the limit, unless the
// threshold flag is clear; another function's step changes nothing.
TEST_F(BottomButtonsTest, SteppedAtTheLimitsShowsThem)
{
    struct Row
    {
        const char* name;
        int current;
        short direction;
        bool threshold;
        ProgressTouchPadWidgetState state;
    };
    const Row rows[] = {
        {"down at 0", 0, 1, true, LeftDisable_state},
        {"down at 0 without threshold", 0, 1, false, Normal_state},
        {"up at the top", 9, 0, true, RightDisable_state},
        {"up at the top without threshold", 9, 0, false, Normal_state},
        {"up at 0", 0, 0, true, Normal_state},
        {"down in the middle", 4, 1, true, Normal_state},
    };
    AddMainFunc();
    owner->m_Total = 10;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto* button = Indicator();
        button->SetThreshholdState(row.threshold);
        owner->m_Current = row.current;
        owner->TakeCodes();
        Publish(UTouchPadBottomButton::PUB_FUNCTION_STEPPED, row.direction, kFunc + 1);
        EXPECT_EQ(owner->TakeCodes(), std::vector<int>{});
        Publish(UTouchPadBottomButton::PUB_FUNCTION_STEPPED, row.direction, kFunc);
        EXPECT_EQ(owner->TakeCodes(), std::vector<int>{34});
        EXPECT_EQ(Unit(button)->GetState(), row.state);
        delete button;
    }
}

// The sub-function: its caption and on/off state from its owner, its own
// notice, and one subscription when it shares the button's notice.
TEST_F(BottomButtonsTest, SubFunctionCaptionStateAndNotices)
{
    AddMainFunc();
    AddSubFunc();
    subOwner->m_Value = 1;
    auto* button = Made<UGeneralImgIndicatorTouchPadBottomButton>(kFunc, &format, 200, 100);
    EXPECT_EQ(button->GetSubCaptionPosi().GetX(), 0);
    EXPECT_EQ(button->GetSubCaptionPosi().GetY(), 0);
    button->SetSubFuncId(kSubFunc);
    button->SetSubParamToStr(&subFormat);
    button->InitParam();
    EXPECT_EQ(Text(button->GetSubCaption()), "s1");
    EXPECT_EQ(button->GetSubFuncName(), "Auto");
    EXPECT_EQ(button->GetSubOutMsg(), kSubMsgOut);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_On);
    EXPECT_EQ(Unit(button)->GetSubParam(), "s1");
    UFontDescriptor* font = button->GetTextFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(button->GetSubCaptionPosi().GetX(), (200 - font->GetStringDim("s1").width) / 2);
    EXPECT_EQ(button->GetSubCaptionPosi().GetY(), 35);
    subOwner->PublishValue(0);
    EXPECT_EQ(Text(button->GetSubCaption()), "s0");
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_Off);
    EXPECT_FALSE(button->IsHighlighting());
    EXPECT_EQ(SubscriptionCount(kSubMsgOut, button), 1);
    button->InitParam();
    EXPECT_EQ(SubscriptionCount(kSubMsgOut, button), 1);
    delete button;

    // The sub-parameter on the button's own notice: one subscription, and
    // a notice updates the value and the sub-caption together.
    functions.SetState(kSubFunc, 0);
    UFuncLibrary::GetInstance()->RemoveDynFuncitem(kSubFunc);
    AddSubFunc(kMsgOut);
    button = Made<UGeneralImgIndicatorTouchPadBottomButton>(kFunc, &format, 200, 100);
    button->SetSubFuncId(kSubFunc);
    button->SetSubParamToStr(&subFormat);
    button->InitParam();
    EXPECT_EQ(SubscriptionCount(kMsgOut, button), 1);
    owner->TakeCodes();
    owner->PublishValue(6);
    EXPECT_EQ(Text(button->GetParamStr()), "v6");
    EXPECT_EQ(Text(button->GetSubCaption()), "s6");
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_On);
    EXPECT_EQ(owner->TakeCodes(), (std::vector<int>{34, 35}));
    EXPECT_TRUE(button->IsHighlighting());
    delete button;
}

// A sub-function whose owner is gone keeps caption and state.
TEST_F(BottomButtonsTest, SubFunctionWithoutOwnerKeepsState)
{
    AddMainFunc();
    AddSubFunc();
    subOwner.reset();
    auto* button = Made<UGeneralImgIndicatorTouchPadBottomButton>(kFunc, &format, 200, 100);
    button->SetSubFuncId(kSubFunc);
    button->SetSubParamToStr(&subFormat);
    button->InitParam();
    EXPECT_EQ(button->GetSubCaption(), nullptr);
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_None);
    delete button;
}

// Refresh asks again, and without a sub-function the state is 0.
TEST_F(BottomButtonsTest, RefreshAsksAgain)
{
    AddMainFunc();
    auto* button = Indicator();
    owner->m_Value = 8;
    owner->TakeCodes();
    Publish(UParamTouchPadButton::PUB_REFRESH, 0, 0);
    EXPECT_EQ(Text(button->GetParamStr()), "v8");
    EXPECT_EQ(owner->TakeCodes(), (std::vector<int>{9, 9, 34, 35}));
    EXPECT_EQ(button->GetButtonState(), UTouchPadBottomButton::BottomState_None);
    delete button;
}

// The console key clicks the sub-function, else steps up; the property
// "is_show_string" sets the flag for "yes" only.
TEST_F(BottomButtonsTest, KeyAndShowStringProperty)
{
    AddMainFunc();
    AddSubFunc();
    auto* button = Indicator();
    UMessage key = WidgetMessages::Make(0x100118A, 0, 0);
    button->HandleKeyDownMessage(&key);
    button->SetSubFuncId(kSubFunc);
    button->HandleKeyDownMessage(&key);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 4, 1}, {kSubFunc, 2, 0}}));
    for (const char* value : {"yes", "no", "Yes"})
    {
        UNewWidgetInfo info;
        info.m_specialProperties.emplace_back(UString("is_show_string"), UString(value));
        button->ApplyWidgetInfo(info, nullptr);
        EXPECT_EQ(button->GetNeedShowString(), std::string(value) == "yes") << value;
    }
    delete button;
}

// The caption flag of the figure; a button without one reports.
TEST_F(BottomButtonsTest, FigureCaptionFlag)
{
    AddMainFunc();
    auto* button = Indicator();
    button->SetNeedShowProgressTouchPadUnitCaption(false);
    EXPECT_FALSE(button->GetNeedShowProgressTouchPadUnitCaption());
    EXPECT_FALSE(Unit(button)->IsNeedPaintCaption());
    button->SetNeedShowProgressTouchPadUnitCaption(true);
    EXPECT_TRUE(button->GetNeedShowProgressTouchPadUnitCaption());
    delete button;
    auto* bare = Made<UTouchPadBottomButton>(kFunc, &format, 200, 100);
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(bare->GetNeedShowProgressTouchPadUnitCaption());
    bare->SetNeedShowProgressTouchPadUnitCaption(true);
    bare->SetSubParamToStr(&subFormat);
    bare->SetSubParamStr(1);
    EXPECT_EQ(asserts.Reported(),
              (std::vector<std::string>{"NULL!= mProgressUnit", "NULL!= mProgressUnit", "mProgressUnit"}));
    EXPECT_EQ(bare->GetType(), 94);
    delete bare;
}

// The kinds: type codes, where the figure lies and whether it shows.
TEST_F(BottomButtonsTest, KindsPlaceTheirFigures)
{
    struct Row
    {
        const char* name;
        std::unique_ptr<UTouchPadBottomButton> button;
        int type;
        std::vector<int> rect;
        bool visible;
    };
    std::vector<Row> rows;
    rows.push_back({"fraction", std::make_unique<UFractionTouchPadBottomButton>(page, 0, 0, 0, 200, 100), 94,
                    {26, 43, 148, 57}, true});
    rows.push_back({"param", std::make_unique<UParamTouchPadBottomButton>(page, 0, 0, 0, 200, 100), 94,
                    {26, 43, 148, 57}, true});
    rows.push_back({"image fraction",
                    std::make_unique<UGeneralImgFractionTouchPadBottomButton>(page, 0, 0, 0, 200, 100), 112,
                    {7, 22, 186, 78}, false});
    rows.push_back({"indicator", std::make_unique<UGeneralImgIndicatorTouchPadBottomButton>(page, 0, 0, 0, 200, 100),
                    112, {7, 22, 186, 78}, false});
    for (Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.button->GetType(), row.type);
        ASSERT_NE(row.button->GetProgressTouchPadUnit(), nullptr);
        EXPECT_EQ(ChildRect(row.button->GetProgressTouchPadUnit()), row.rect);
        EXPECT_EQ(row.button->GetProgressTouchPadUnit()->GetCanBeVisible(), row.visible);
    }
    EXPECT_NE(dynamic_cast<UParamProgressTouchPadUnit*>(rows[1].button->GetProgressTouchPadUnit()), nullptr);
    EXPECT_TRUE(rows[2].button->CanBeEdit());
    EXPECT_TRUE(rows[3].button->CanBeEncoder());
    EXPECT_FALSE(rows[2].button->CanBeEncoder());
    EXPECT_EQ(rows[3].button->GetTextVMargin(), 2);
    EXPECT_EQ(rows[3].button->GetProgressTouchPadUnit()->GetProgressBar()->GetType(), 216);
    EXPECT_EQ(rows[2].button->GetProgressTouchPadUnit()->GetProgressBar()->GetType(), 215);
    UFractionTouchPadBottomButton styled(page, 0, 0, 0, 200, 100, true);
    EXPECT_EQ(styled.GetProgressTouchPadUnit()->GetProgressBar()->GetType(), 216);
    styled.SetProgressUiStyle(ProgressUiStyle_0);
    EXPECT_EQ(styled.GetProgressTouchPadUnit()->GetProgressBar()->GetType(), 215);
}

// What a touch puts on the UI queue, by kind, sub-function, text and half.
TEST_F(BottomButtonsTest, TouchesOfTheKinds)
{
    AddMainFunc();
    AddSubFunc();
    struct Row
    {
        const char* name;
        bool indicator;
        bool withSub;
        bool withText;
        int x;
        UiEvent event;
    };
    const Row rows[] = {
        {"indicator left", true, false, true, 20, {kFunc, 4, -1}},
        {"indicator right", true, false, true, 150, {kFunc, 4, 1}},
        {"indicator without text", true, false, false, 20, {kFunc, 2, 0}},
        {"indicator with sub", true, true, true, 20, {kSubFunc, 2, 0}},
        {"fraction left", false, false, true, 20, {kFunc, 4, -1}},
        {"fraction right", false, false, false, 150, {kFunc, 4, 1}},
        {"fraction with sub", false, true, true, 150, {kSubFunc, 2, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadBottomButton* button = nullptr;
        UParamToStr* formatter = row.withText ? &format : nullptr;
        if (row.indicator)
            button = Made<UGeneralImgIndicatorTouchPadBottomButton>(kFunc, formatter, 200, 100);
        else
            button = Made<UGeneralImgFractionTouchPadBottomButton>(kFunc, formatter, 200, 100);
        button->InitParam();
        if (row.withSub)
            button->SetSubFuncId(kSubFunc);
        PressAt(button, row.x, 50);
        EXPECT_EQ(TakeUiEvents(), std::vector<UiEvent>{row.event});
        delete button;
    }
}

// The command kind clicks on a touch, takes only the caption and shows the
// image label of the table.
TEST_F(BottomButtonsTest, CommandKind)
{
    AddMainFunc();
    auto* button = Made<UCmdTouchpadBottomButton>(kFunc, &format, 200, 100);
    button->InitParam();
    EXPECT_EQ(owner->TakeCodes(), std::vector<int>{});
    EXPECT_STREQ(button->GetCaption(), "Gain");
    EXPECT_EQ(button->GetType(), 112);
    EXPECT_EQ(button->GetProgressTouchPadUnit(), nullptr);
    PressAt(button, 20, 50);
    EXPECT_EQ(TakeUiEvents(), (std::vector<UiEvent>{{kFunc, 2, 0}}));
    ULabel* label = button->GetImageLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(ChildRect(label), (std::vector<int>{26, 43, 148, 57}));
    EXPECT_EQ(label->GetOwnPasteImgName(UWidget::STATE_NORMAL), std::string("TouchPanel_WhirlButton_A2_Normal"));
    EXPECT_EQ(label->GetOwnPasteImgName(UWidget::STATE_FLOAT), std::string("TouchPanel_WhirlButton_A2_Normal"));
    EXPECT_EQ(label->GetOwnPasteImgName(UWidget::STATE_SINK), std::string("TouchPanel_WhirlButton_A2_Normal_Press"));
    EXPECT_EQ(label->GetOwnPasteImgName(UWidget::STATE_SINK_SELECTED),
              std::string("TouchPanel_WhirlButton_A2_Activated_Press"));
    EXPECT_EQ(label->GetOwnPasteImgName(UWidget::STATE_DISABLE), std::string("TouchPanel_WhirlButton_A2_Invalid"));
    delete button;
    // Without an item the caption stays.
    auto* other = Made<UCmdTouchpadBottomButton>(kFunc + 5, nullptr, 200, 100);
    other->SetCaption("kept");
    other->InitParam();
    EXPECT_STREQ(other->GetCaption(), "kept");
    delete other;
}
