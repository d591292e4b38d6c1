#include "UButton.h"
#include "UChildMessage.h"
#include "UClickNodeTUIDel.h"
#include "UIntChecker.h"
#include "UMouseMessages.h"
#include "UPressingAlarmee.h"
#include "USpinBox.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"

#include "../edittext/EditTestSupport.h"
#include "CommonTimerTestAccess.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "SteppedClock.h"

#include <string>

namespace
{
// A shown spin box under the recording parent, its buttons made by the
// dialog factory with the click node's delegate, on a stepped clock that
// drives the interrupts.
class SpinBoxTest : public EditInputTest
{
protected:
    void SetUp() override
    {
        EditInputTest::SetUp();
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        UUIManager::Instance()->ResetForTesting();
        UUIManager::Instance()->RegisterUIDelegate(63, new UClickNodeTUIDel);
        m_pSpin = new USpinBox(m_pParent, 5, 10, 10, 140, 40, UUltraCtrlFactory4Dlg::Instance());
        m_pSpin->SetTextFont(&m_Font);
        m_pSpin->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        UIntChecker::Reset();
        UUIManager::Instance()->ResetForTesting();
        UCommonTimerTestAccess::Initialize(nullptr);
        EditInputTest::TearDown();
    }
    // A press on a button as the button reports it, and its click.
    void Press(UButton* button) { m_pSpin->HandleChildRequest(Child(0x1002007, button)); }
    void Click(UButton* button) { m_pSpin->HandleChildMessage(Child(0x1002004, button)); }
    UChildMessage* Child(int id, UButton* button)
    {
        m_Message = UChildMessage();
        m_Message.Message = id;
        m_Message.ChildId = button->GetId();
        m_Message.LParam = reinterpret_cast<long long>(button);
        return &m_Message;
    }
    std::string Text() { return m_pSpin->GetCaption() != nullptr ? m_pSpin->GetCaption() : ""; }
    size_t ValueMails()
    {
        m_pParent->DeliverMail();
        const size_t n = m_pParent->EventsOf(USpinBox::MAIL_VALUE_CHANGED).size();
        m_pParent->Clear();
        return n;
    }

    SteppedClock m_Clock;
    USpinBox* m_pSpin = nullptr;
    UChildMessage m_Message;
};

TEST_F(SpinBoxTest, TheButtonsSitAtTheRightEdgeAndFollowTheEnableState)
{
    UButton* up = m_pSpin->GetUpButton();
    UButton* down = m_pSpin->GetDownButton();
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->GetId(), USpinBox::ID_UP_BUTTON);
    EXPECT_EQ(down->GetId(), USpinBox::ID_DOWN_BUTTON);
    EXPECT_EQ(up->GetWidth(), 38);
    EXPECT_EQ(up->GetHeight(), 40 / 2 - 2);
    EXPECT_EQ(up->GetBoundRect().Left() - m_pSpin->GetBoundRect().Left(), 140 - 40);
    EXPECT_EQ(up->GetBoundRect().Top() - m_pSpin->GetBoundRect().Top(), 2);
    EXPECT_EQ(down->GetBoundRect().Top() - m_pSpin->GetBoundRect().Top(), 20);
    EXPECT_EQ(m_pSpin->GetType(), 71);
    m_pSpin->SetEnable(false);
    EXPECT_TRUE(up->IsDisabled());
    EXPECT_TRUE(down->IsDisabled());
    m_pSpin->SetEnable(true);
    EXPECT_FALSE(up->IsDisabled());
}

TEST_F(SpinBoxTest, TheButtonsTakeTheSkinsImagesForEveryState)
{
    ScopedGuiConfigRoot root("[CONFIG]\nImageInfo=%ZufGuiDataDir%/imageinfo.ini\n");
    root.WriteData("imageinfo.ini", "[Dialog]\nDialog_Button_Normal_Key=btn_normal\n"
                                    "Dialog_Button_Normal_Press_Key=btn_press\n"
                                    "Dialog_Button_Float_Key=btn_float\n"
                                    "Dialog_Button_Active_Key=btn_active\n"
                                    "Dialog_Button_Invalid_Key=btn_invalid\n");
    auto* spin = new USpinBox(m_pParent, 6, 10, 60, 140, 40, UUltraCtrlFactory4Dlg::Instance());
    struct Case
    {
        UWidget::UWidgetState state;
        const char* image;
    };
    const Case cases[] = {{UWidget::STATE_NORMAL, "btn_normal"}, {UWidget::STATE_SINK, "btn_press"},
                          {UWidget::STATE_FLOAT, "btn_float"},   {UWidget::STATE_ACTIVE, "btn_active"},
                          {UWidget::STATE_DISABLE, "btn_invalid"}, {UWidget::STATE_SELECTED, "btn_normal"}};
    for (const Case& c : cases)
    {
        EXPECT_STREQ(spin->GetUpButton()->GetOwnPasteImgName(c.state), c.image) << c.state;
        EXPECT_STREQ(spin->GetDownButton()->GetOwnPasteImgName(c.state), c.image) << c.state;
    }
    EXPECT_EQ(spin->GetUpButton()->GetBorderStyle(), 0);
}

TEST_F(SpinBoxTest, ClicksStepClampOrWrapAtTheBounds)
{
    struct Case
    {
        const char* name;
        const char* text;
        float step;
        short decimals;
        bool wrap;
        bool up;
        const char* shown;
    };
    const Case cases[] = {
        {"up at the maximum", "100", 1.0f, 0, false, true, "100"},
        {"up at the maximum, wrapping", "100", 1.0f, 0, true, true, "0"},
        {"down at the minimum", "0", 0.5f, 2, false, false, "0.00"},
        {"down at the minimum, wrapping", "0", 0.5f, 2, true, false, "100.00"},
        {"up from an empty text", "", 1.0f, 0, false, true, "1"},
        {"down by a half", "7.5", 0.5f, 1, false, false, "7.0"},
        {"up from a text that reads as no number", "nan", 1.0f, 0, false, true, "0"},
        {"down from a text that reads as no number, wrapping", "nan", 1.0f, 0, true, false, "0"},
        {"up from infinity", "inf", 1.0f, 0, false, true, "100"},
        {"down from minus infinity, wrapping", "-inf", 1.0f, 0, true, false, "100"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pSpin->SetCaption(c.text);
        m_pSpin->SetStep(c.step);
        m_pSpin->SetRadixPointNumber(c.decimals);
        m_pSpin->SetCanBeCirculate(c.wrap);
        ValueMails();
        Click(c.up ? m_pSpin->GetUpButton() : m_pSpin->GetDownButton());
        EXPECT_EQ(Text(), c.shown);
        EXPECT_EQ(ValueMails(), 1u);
    }
}

TEST_F(SpinBoxTest, ValuesAreCutTowardZeroToTheDecimals)
{
    struct Case
    {
        const char* text;
        short decimals;
        float value;
    };
    // Values far beyond the integer range keep their size.
    const Case cases[] = {{"2.679", 2, 2.67f},  {"2.679", 0, 2.0f},     {"-2.679", 1, -2.6f},
                          {"abc", 2, 0.0f},     {"1e12", 2, 1e12f},     {"-3e10", 3, -3e10f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_pSpin->SetCaption(c.text);
        m_pSpin->SetRadixPointNumber(c.decimals);
        float value = 99.0f;
        EXPECT_TRUE(m_pSpin->GetValue(&value));
        EXPECT_FLOAT_EQ(value, c.value);
    }
    m_pSpin->SetCaption("42");
    int whole = 0;
    EXPECT_TRUE(m_pSpin->GetValue(&whole));
    EXPECT_EQ(whole, 42);
}

TEST_F(SpinBoxTest, HoldingUpForOnePointTwoSecondsStepsThreeTimes)
{
    m_pSpin->SetCaption("0");
    ValueMails();
    UButton* up = m_pSpin->GetUpButton();
    Press(up);
    ASSERT_TRUE(m_pSpin->GetAlarmee()->BeRegistered());
    std::vector<std::string> shown;
    for (int tenth = 1; tenth <= 12; ++tenth)
    {
        m_Clock.Advance(100);
        UIntChecker::Execute();
        shown.push_back(Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0", "0", "0", "1", "1", "1", "1", "1", "2", "2", "2"}));
    EXPECT_TRUE(m_pSpin->IsRepeating());
    Click(up);
    EXPECT_EQ(Text(), "3");
    EXPECT_FALSE(m_pSpin->IsRepeating());
    EXPECT_FALSE(m_pSpin->GetAlarmee()->BeRegistered());
    EXPECT_EQ(ValueMails(), 3u);
}

TEST_F(SpinBoxTest, LeavingAButtonStopsTheRepeatWithoutAStepAndStrangersAreIgnored)
{
    m_pSpin->SetCaption("10");
    UButton* down = m_pSpin->GetDownButton();
    Press(down);
    m_pSpin->HandleChildMessage(Child(0x1002009, down));
    EXPECT_FALSE(m_pSpin->GetAlarmee()->BeRegistered());
    m_Clock.Advance(600);
    UIntChecker::Execute();
    EXPECT_EQ(Text(), "10");
    // A press and a click of another child change nothing.
    auto* stranger = new UButton(m_pSpin, 77, 0, 0, 4, 4);
    Press(stranger);
    EXPECT_FALSE(m_pSpin->GetAlarmee()->BeRegistered());
    Click(stranger);
    EXPECT_EQ(Text(), "10");
    // A held down button steps down.
    Press(down);
    m_Clock.Advance(500);
    UIntChecker::Execute();
    EXPECT_EQ(Text(), "9");
    Click(down);
    EXPECT_EQ(Text(), "8");
}

TEST_F(SpinBoxTest, AnInvertedBoundIsReportedAndTheShownValueStays)
{
    ScopedAssertRecorder asserts;
    m_pSpin->SetCaption("5");
    m_pSpin->SetValueBound(10.0f, 1.0f);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"min_value<=max_value"});
    EXPECT_EQ(Text(), "5");
    m_pSpin->SetValueBound(-5.0f, 5.0f);
    m_pSpin->SetValue(7.0f);
    EXPECT_EQ(Text(), "5");
    m_pSpin->SetValue(-7.0f);
    EXPECT_EQ(Text(), "-5");
}
} // namespace
