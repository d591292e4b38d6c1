// The touch panel's progress bars and units: the end blink on the time
// tick, the caption texts from the progress record, the clamping of the
// bar's value, the steppers of a parameter bar, the step count from the
// formatter (with its cap for formatters that answer every index), the
// child geometry and the bottom unit's sub label.

#include "UCaptionAndParamLabel.h"
#include "UFractionProgressTouchPadUnit.h"
#include "UParamProgressTouchPadUnit.h"
#include "UProgressTouchPadUnit.h"
#include "UTouchPadBottomFractionProgressBar.h"
#include "UTouchPadBottomFractionProgressUnit.h"
#include "UTouchPadFractionProgressBar.h"
#include "UTouchPadParamProgressBar.h"
#include "UTouchPadProgressBar.h"

#include "ScopedAssertRecorder.h"
#include "TouchPadTestSupport.h"

#include "UCurProgressParam.h"
#include "UParamToStr.h"
#include "UPublishManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int kBlinkTick = UTouchPadProgressBar::MSG_TIME_TICK;

bool TickSubscribed(const UObject* object)
{
    UPublishManager::SubscriberList* list = UPublishManager::FindSlot(kBlinkTick);
    bool found = false;
    if (list != nullptr)
        list->SafeForEach([&](UObject* o) {
            found = found || o == object;
            return false;
        });
    return found;
}

std::vector<int> ChildRect(UWidget* widget)
{
    UPoint at;
    widget->GetRelativePosi(at);
    return {at.GetX(), at.GetY(), widget->GetWidth(), widget->GetHeight()};
}

// Texts for the indices below its limit ("s0", "s1", ...), none above;
// with no limit it answers every index, as an integer formatter does.
class LimitedFormatter : public UParamToStr
{
public:
    explicit LimitedFormatter(long long limit, int* asked = nullptr) : m_Limit(limit), m_pAsked(asked) {}
    char* Execute(long long value) const override
    {
        if (m_pAsked != nullptr)
            ++*m_pAsked;
        if (m_Limit >= 0 && value >= m_Limit)
            return nullptr;
        const std::string text = "s" + std::to_string(value);
        char* out = new char[text.size() + 1];
        text.copy(out, text.size());
        out[text.size()] = '\0';
        return out;
    }

private:
    long long m_Limit;
    int* m_pAsked;
};

class ProgressUnitsTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        page = new UWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        TouchPadScene::TearDown();
    }
    // Time ticks of the given 10-ms units, published as the loop does.
    void TimeTicks(int count, int units)
    {
        for (int i = 0; i < count; ++i)
            ticker.PublishMessage(kBlinkTick, 0, units);
    }

    UObject ticker{nullptr, 0};
    UWidget* page = nullptr;
};
} // namespace

// Pushed against an end the bar shows the end state, its pressed look and
// the end state again, one period of more than 50 units each, then rests
// and leaves the tick; back to normal ends a blink at once.
TEST_F(ProgressUnitsTest, EndBlinkRunsThreePeriods)
{
    struct Row
    {
        const char* name;
        ProgressTouchPadWidgetState end;
        ProgressTouchPadWidgetState pressed;
    };
    const Row rows[] = {
        {"left end", LeftDisable_state, LeftDisable_Left_Press_state},
        {"right end", RightDisable_state, RightDisable_Right_Press_state},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        UTouchPadProgressBar bar(page, 0, 0, 100, 10, false);
        bar.SetState(row.end);
        EXPECT_TRUE(bar.IsBlink());
        EXPECT_TRUE(TickSubscribed(&bar));
        TimeTicks(1, 50); // exactly 50: not yet a period
        EXPECT_EQ(bar.GetState(), row.end);
        TimeTicks(1, 1);
        EXPECT_EQ(bar.GetState(), row.pressed);
        TimeTicks(2, 30);
        EXPECT_EQ(bar.GetState(), row.end);
        EXPECT_TRUE(bar.IsBlink());
        TimeTicks(1, 51);
        EXPECT_EQ(bar.GetState(), row.end);
        EXPECT_FALSE(bar.IsBlink());
        EXPECT_FALSE(TickSubscribed(&bar));
        EXPECT_EQ(bar.GetTwinkleCount(), 0);
    }
    UTouchPadProgressBar bar(page, 0, 0, 100, 10, false);
    bar.SetState(LeftDisable_state);
    bar.SetState(Normal_state);
    EXPECT_FALSE(bar.IsBlink());
    EXPECT_FALSE(TickSubscribed(&bar));
    TimeTicks(3, 60);
    EXPECT_EQ(bar.GetState(), Normal_state);
    // A blinking bar that goes leaves the tick with it.
    {
        UTouchPadProgressBar gone(page, 0, 0, 100, 10, false);
        gone.SetState(RightDisable_state);
    }
    TimeTicks(1, 60);
}

// The bar's value is limited to 0..total with the report; its style picks
// the type code; a disabled bar looks disabled.
TEST_F(ProgressUnitsTest, BarValueStyleAndLook)
{
    struct Row
    {
        int value;
        int stored;
        size_t reports;
    };
    const Row rows[] = {{-5, 0, 1}, {13, 10, 1}, {0, 0, 0}, {10, 10, 0}, {4, 4, 0}};
    UTouchPadProgressBar bar(page, 0, 0, 100, 10, true);
    bar.SetTotal(10);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.value);
        ScopedAssertRecorder asserts;
        bar.SetCurrentValue(row.value);
        EXPECT_EQ(bar.GetCurrentValue(), row.stored);
        EXPECT_EQ(bar.GetCurrValue(), row.stored);
        ASSERT_EQ(asserts.Count(), row.reports);
        if (row.reports != 0)
        {
            EXPECT_EQ(asserts.Reported()[0], "(cur_val>-1) && (cur_val <= mTotal)");
        }
    }
    EXPECT_EQ(bar.GetType(), 215);
    bar.SetStyle(UTouchPadProgressBar::Style_1);
    EXPECT_EQ(bar.GetType(), 216);
    {
        ScopedAssertRecorder asserts;
        bar.SetStyle(static_cast<UTouchPadProgressBar::UIStyle>(7));
        EXPECT_EQ(bar.GetType(), 215);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
    }
    EXPECT_STREQ(bar.GetBgImgName(), "TouchPadProgressBarInUnit_Background");
    EXPECT_STREQ(UTouchPadProgressBar(page, 0, 0, 1, 1, false).GetBgImgName(), "TouchPadProgressBar_Background");
    bar.SetState(Right_Press_state);
    EXPECT_STREQ(bar.GetFgImgName(), "TouchPanel_ProgressButton_FrontGround_Normal_Press");
    bar.SetEnable(false);
    EXPECT_EQ(bar.GetState(), Disable_state);
    EXPECT_STREQ(bar.GetFgImgName(), "TouchPanel_ProgressButton_FrontGround_Invalid");
    EXPECT_EQ(bar.GetId(), 0);
}

// The parameter bar steps within 0..steps-1 and answers false at the ends.
TEST_F(ProgressUnitsTest, ParamBarSteps)
{
    struct Row
    {
        bool up;
        int from;
        int to;
        bool moved;
    };
    const Row rows[] = {{true, 3, 4, false}, {true, 1, 2, true}, {false, 1, 0, false}, {false, 3, 2, true},
                        {false, 0, 0, false}};
    UTouchPadParamProgressBar bar(page, 0, 0, 100, 10, true);
    bar.SetTotal(5);
    EXPECT_EQ(bar.GetTotal(), 5);
    EXPECT_EQ(bar.GetType(), 207);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.up ? "up from " : "down from ") + std::to_string(row.from));
        bar.SetCurrValue(row.from);
        EXPECT_EQ(row.up ? bar.Increase() : bar.Decrease(), row.moved);
        EXPECT_EQ(bar.GetCurrValue(), row.to);
    }
}

// Caption texts from the record, with and without a parameter text.
TEST_F(ProgressUnitsTest, CaptionsFromTheRecord)
{
    UFractionProgressTouchPadUnit unit(page, 0, 0, 120, 60, true);
    UCurProgressParam record(10, "cm");
    record.SetCurrentValue(2);
    unit.SetCurrentProgress(&record);
    EXPECT_STREQ(unit.GetCaption(), "2 / 10");
    EXPECT_STREQ(unit.GetFirstCaption(), "3");
    EXPECT_STREQ(unit.GetSecondCaption(), " / 10");
    EXPECT_FALSE(unit.IsHaveCaption());
    EXPECT_EQ(unit.GetProgressBar()->GetTotal(), 10);
    EXPECT_EQ(unit.GetProgressBar()->GetCurrentValue(), 2);
    record.SetParamText("Depth");
    EXPECT_STREQ(unit.GetCaption(), "Depth");
    EXPECT_STREQ(unit.GetFirstCaption(), "Depth");
    EXPECT_STREQ(unit.GetSecondCaption(), "cm");
    EXPECT_TRUE(unit.IsHaveCaption());
    // A record not yet filled in (value -1) leaves the bar alone.
    UCurProgressParam fresh(4, "");
    unit.SetCurrentProgress(&fresh);
    EXPECT_EQ(unit.GetProgressBar()->GetTotal(), 10);

    UProgressTouchPadUnit bare(page, 0, 0, 120, 60);
    ScopedAssertRecorder asserts;
    EXPECT_STREQ(bare.GetCaption(), "");
    bare.SetCurrentProgress(nullptr);
    bare.SetProgressBarUiStyle(ProgressUiStyle_1);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"m_pCurrentProgress", "p_cur_progress", "mProgressBar"}));
    UTouchPadBottomFractionProgressUnit bottom(page, 0, 0, 186, 100, true);
    EXPECT_FALSE(bottom.IsHaveCaption());
}

// Type codes, the bar's place in the unit and the style passed to it.
TEST_F(ProgressUnitsTest, UnitKindsAndGeometry)
{
    UFractionProgressTouchPadUnit fraction(page, 0, 0, 120, 61, true);
    UParamProgressTouchPadUnit param(page, 0, 0, 120, 61, true);
    UTouchPadBottomFractionProgressUnit bottom(page, 0, 0, 186, 100, true);
    UFractionProgressTouchPadUnit plain(page, 0, 0, 120, 61, false);
    EXPECT_EQ((std::vector<int>{UProgressTouchPadUnit(page, 0, 0, 1, 1).GetType(), fraction.GetType(),
                                bottom.GetType(), param.GetType()}),
              (std::vector<int>{208, 209, 209, 210}));
    EXPECT_EQ(plain.GetProgressBar(), nullptr);
    ASSERT_NE(dynamic_cast<UTouchPadFractionProgressBar*>(fraction.GetProgressBar()), nullptr);
    ASSERT_NE(dynamic_cast<UTouchPadParamProgressBar*>(param.GetProgressBar()), nullptr);
    ASSERT_NE(dynamic_cast<UTouchPadBottomFractionProgressBar*>(bottom.GetProgressBar()), nullptr);
    EXPECT_EQ(ChildRect(fraction.GetProgressBar()), (std::vector<int>{2, 38, 116, 20}));
    EXPECT_EQ(ChildRect(param.GetProgressBar()), (std::vector<int>{2, 38, 116, 20}));
    EXPECT_EQ(ChildRect(bottom.GetProgressBar()), (std::vector<int>{2, 66, 182, 10}));
    // The bottom unit's own bar replaced the fraction bar: one child only.
    int bars = 0;
    bottom.ForEach([](UObjectData*, void* data) { ++*static_cast<int*>(data); }, &bars);
    EXPECT_EQ(bars, 1);
    EXPECT_EQ((std::vector<int>{fraction.GetTextVMargin(), param.GetTextVMargin()}), (std::vector<int>{5, 10}));

    fraction.SetProgressBarUiStyle(ProgressUiStyle_1);
    EXPECT_EQ(fraction.GetProgressBar()->GetType(), 216);
    ScopedAssertRecorder asserts;
    fraction.SetProgressBarUiStyle(static_cast<ProgressUiStyle>(9));
    EXPECT_EQ(fraction.GetProgressBar()->GetType(), 215);
    fraction.SetPercentage(101);
    EXPECT_EQ(fraction.GetPercentage(), 0);
    fraction.SetPercentage(40);
    EXPECT_EQ(dynamic_cast<UTouchPadFractionProgressBar*>(fraction.GetProgressBar())->GetPercentage(), 40);
    fraction.SetState(Right_Press_state);
    EXPECT_EQ(fraction.GetState(), Right_Press_state);
    EXPECT_EQ(fraction.GetProgressBar()->GetState(), Right_Press_state);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"0", "0<=percent && percent<=100"}));
}

namespace
{
class BarSwapUnit : public UFractionProgressTouchPadUnit
{
public:
    using UFractionProgressTouchPadUnit::UFractionProgressTouchPadUnit;
    void Swap(UTouchPadProgressBar* bar) { ReplaceProgressBar(bar); }
};
} // namespace

// A fraction unit hands its percentage to the bar it holds at the time: its
// own fraction bar, the one a kind put in its place, a plain bar put in
// later (which takes none; the fraction bar it replaced is gone) or no bar.
TEST_F(ProgressUnitsTest, FractionUnitsPassThePercentageToTheBarTheyHold)
{
    UFractionProgressTouchPadUnit withBar(page, 0, 0, 120, 60, true);
    UFractionProgressTouchPadUnit withoutBar(page, 0, 0, 120, 60, false);
    UTouchPadBottomFractionProgressUnit bottom(page, 0, 0, 186, 78, true);
    BarSwapUnit swapped(page, 0, 0, 120, 60, true);
    ASSERT_NE(dynamic_cast<UTouchPadFractionProgressBar*>(swapped.GetProgressBar()), nullptr);
    // The plain bar frees the fraction bar; a fraction bar after it takes
    // the percentage again.
    swapped.Swap(new UTouchPadProgressBar(&swapped, 2, 38, 116, 20, true));
    ASSERT_EQ(dynamic_cast<UTouchPadFractionProgressBar*>(swapped.GetProgressBar()), nullptr);
    BarSwapUnit swappedBack(page, 0, 0, 120, 60, false);
    swappedBack.Swap(new UTouchPadBottomFractionProgressBar(&swappedBack, 2, 66, 182, 10, true));
    ASSERT_EQ(withoutBar.GetProgressBar(), nullptr);

    for (const int percent : {40, 0, 100, 63})
    {
        SCOPED_TRACE(percent);
        UFractionProgressTouchPadUnit* const units[] = {&withBar, &withoutBar, &bottom, &swapped, &swappedBack};
        for (UFractionProgressTouchPadUnit* unit : units)
        {
            unit->SetPercentage(percent, false);
            EXPECT_EQ(unit->GetPercentage(), percent);
        }
        EXPECT_EQ(dynamic_cast<UTouchPadFractionProgressBar*>(withBar.GetProgressBar())->GetPercentage(), percent);
        EXPECT_EQ(dynamic_cast<UTouchPadFractionProgressBar*>(bottom.GetProgressBar())->GetPercentage(), percent);
        EXPECT_EQ(dynamic_cast<UTouchPadFractionProgressBar*>(swappedBack.GetProgressBar())->GetPercentage(), percent);
        EXPECT_EQ(dynamic_cast<UTouchPadBottomFractionProgressBar*>(bottom.GetProgressBar())->GetPercentage(), percent);
    }
}

// The step count is the number of indices the formatter has texts for;
// a formatter with a text for every index stops at the cap, reported.
TEST_F(ProgressUnitsTest, StepCountFromTheFormatter)
{
    struct Row
    {
        const char* name;
        long long limit;
        int steps;
        size_t reports;
    };
    const Row rows[] = {
        {"seven texts", 7, 7, 0},
        {"no texts", 0, 0, 0},
        {"every index", -1, UParamProgressTouchPadUnit::kMaxStepCount, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScopedAssertRecorder asserts;
        int asked = 0;
        UParamProgressTouchPadUnit unit(page, 0, 0, 120, 60, true);
        unit.SetParamToStr(new LimitedFormatter(row.limit, &asked));
        EXPECT_EQ(unit.GetStepCount(), row.steps);
        EXPECT_EQ(unit.GetProgressBar()->GetTotal(), row.steps);
        EXPECT_EQ(asserts.Count(), row.reports);
        EXPECT_LE(asked, UParamProgressTouchPadUnit::kMaxStepCount + 1);
        EXPECT_EQ(std::string(unit.GetCaptionImp().CStr()), std::string(row.steps > 0 ? "s0" : ""));
    }
    // A new formatter replaces (and frees) the one before.
    UParamProgressTouchPadUnit unit(page, 0, 0, 120, 60, false);
    unit.SetParamToStr(new LimitedFormatter(3));
    unit.SetParamToStr(new LimitedFormatter(5));
    EXPECT_EQ(unit.GetStepCount(), 5);
    unit.InvalidateCaption();
    EXPECT_EQ(std::string(unit.GetCaptionImp().CStr()), std::string("s0"));
}

// The bottom unit makes its sub label once, above the bar, and captions
// it again with each new sub parameter text; an empty text shows nothing.
TEST_F(ProgressUnitsTest, BottomUnitSubLabel)
{
    UTouchPadBottomFractionProgressUnit unit(page, 0, 0, 186, 100, true);
    unit.Show();
    unit.SetSubParam(nullptr);
    unit.SetSubParam("");
    EXPECT_EQ(unit.GetSubLabel(), nullptr);
    unit.SetSubParam("Gain 40");
    UCaptionAndParamLabel* label = unit.GetSubLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetType(), 261);
    EXPECT_EQ(ChildRect(label), (std::vector<int>{0, 60, 186, 30}));
    EXPECT_STREQ(label->GetCaption(), "Gain 40");
    EXPECT_TRUE(label->IsVisible());
    unit.SetSubParam("Gain 42");
    EXPECT_EQ(unit.GetSubLabel(), label);
    EXPECT_STREQ(label->GetCaption(), "Gain 42");
    EXPECT_EQ(unit.GetSubParam(), "Gain 42");
    unit.SetSubCaption("ignored");
    EXPECT_EQ(unit.GetSubCaption(), "");

    UTouchPadBottomFractionProgressUnit barless(page, 0, 0, 186, 100, false);
    barless.SetSubParam("x");
    ASSERT_NE(barless.GetSubLabel(), nullptr);
    EXPECT_EQ(ChildRect(barless.GetSubLabel()), (std::vector<int>{0, 70, 186, 30}));

    UCaptionAndParamLabel own(page, 0, 0, 0, 10, 10);
    own.SetParam("p");
    own.SetParam(nullptr);
    EXPECT_EQ(own.GetParam(), "p");
}
