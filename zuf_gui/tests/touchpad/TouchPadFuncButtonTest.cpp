// The function touch-panel button: it follows the function-enable
// broadcasts, publishes its function before the click mail, and as an
// encoder button takes the real encoder and key managers for five seconds
// of the stepped clock, stepping its function through the UI queue and
// unmasking the encoder functions meanwhile.

#include "UFuncTouchPadButton.h"

#include "RudevUrudev.h"
#include "UColorChangableWidget.h"
#include "UFuncLibrary.h"
#include "UIntChecker.h"
#include "UKeyResApplicant.h"
#include "UKeyResManager.h"
#include "UMaskFuncReqParam.h"
#include "UMultiEncResManager.h"
#include "UMultiEncoderResApplicant.h"
#include "UNewWidgetInfo.h"
#include "UTimeRep.h"
#include "UTouchPadFuncButtonEffectiveTimer.h"
#include "UTouchPadFunctionAssistantManager.h"
#include "URegion.h"

#include "CaptureLogOutput.h"
#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kFbFunc = 77;
constexpr int kFbOtherFunc = 78;
constexpr int kFbUnmaskedFunc = 91;
constexpr int kFbSecond = 1000000;

void FbApply(UWidget& widget, const char* key, const char* value)
{
    UNewWidgetInfo info;
    info.m_specialProperties.emplace_back(UString(key), UString(value));
    widget.ApplyWidgetInfo(info, nullptr);
}

// The scene with the touch panel's encoder manager and the key manager the
// buttons ask for, the function library holding the button's functions,
// and a page on the touch panel with a function button on it.
class TouchPadFuncButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        m_SavedUnmask = *RudevUrudev::m_unmask_funcs_encoder;
        RudevUrudev::m_unmask_funcs_encoder->clear();
        functions.Add(kFbFunc, ScopedMenuFuncLibrary::CmdFunc, "Angle");
        functions.Add(kFbOtherFunc, ScopedMenuFuncLibrary::CmdFunc, "Other");
        functions.Add(kFbUnmaskedFunc, ScopedMenuFuncLibrary::CmdFunc, "Knob");
        encoders = std::make_unique<UMultiEncResManager>(nullptr, UFuncTouchPadButton::ID_ENCODER_MANAGER);
        keysManager = std::make_unique<UKeyResManager>(nullptr, UFuncTouchPadButton::ID_KEY_MANAGER, kFbOtherFunc);
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->Show();
        button = new UFuncTouchPadButton(page, 0, 30, 50, 60, 30, kFbFunc);
        button->Show();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        keysManager.reset();
        encoders.reset();
        *RudevUrudev::m_unmask_funcs_encoder = m_SavedUnmask;
        TouchPadScene::TearDown();
    }

    void Press(UFuncTouchPadButton* target = nullptr)
    {
        UMessage down = WidgetMessages::Mouse(0x1001035, 40, 60);
        (target != nullptr ? target : button)->MouseLBDown(&down);
    }
    void Release()
    {
        UMessage up = WidgetMessages::Mouse(0x1001036, 40, 60);
        button->MouseLBUp(&up);
    }
    void Seconds(int n) { Ticks(n, kFbSecond); }
    bool Holding() const
    {
        return button->GetEncoderApplicant() != nullptr &&
               button->GetEncoderApplicant()->CapturingResStatus() == RES_USING &&
               button->GetKeyApplicant()->CapturingResStatus() == RES_USING;
    }
    long long SendTo(int id, int message, short wParam, long long lParam)
    {
        return m_Sender.SendSyncMessage(id, message, wParam, lParam);
    }
    // An encoder turn as the device hands it to the encoder manager.
    void Turn(short direction, long long steps)
    {
        SendTo(UFuncTouchPadButton::ID_ENCODER_MANAGER, UFuncTouchPadButton::MSG_ENCODER_ROTATION, direction, steps);
    }

    ScopedMenuFuncLibrary functions;
    std::unique_ptr<UMultiEncResManager> encoders;
    std::unique_ptr<UKeyResManager> keysManager;
    RecordingParentWidget* page = nullptr;
    UFuncTouchPadButton* button = nullptr;

private:
    std::vector<int> m_SavedUnmask;
    UObject m_Sender;
};

// Only a record of the button's function that differs from its state
// changes it, and then only the first one; the button repaints then.
TEST_F(TouchPadFuncButtonTest, EnableBroadcastCases)
{
    struct Case
    {
        const char* name;
        std::vector<UFuncEnState> records;
        bool enabledAfter;
        bool repainted;
    } const cases[] = {
        {"no records", {}, true, false},
        {"another function", {{kFbOtherFunc, false}}, true, false},
        {"the state it has", {{kFbFunc, true}}, true, false},
        {"after another one", {{kFbOtherFunc, false}, {kFbFunc, false}}, false, true},
        {"only the first taken", {{kFbFunc, false}, {kFbFunc, true}}, false, true},
    };
    URegion* dirty = touchScreen->GetSysDirtyRegion();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        button->SetEnable(true);
        *dirty = URegion();
        page->PublishMessage(UFuncTouchPadButton::MSG_FUNC_ENABLE, static_cast<short>(c.records.size()),
                             reinterpret_cast<long long>(c.records.data()));
        EXPECT_EQ(button->CanUsable(), c.enabledAfter);
        EXPECT_EQ(!dirty->IsEmpty(), c.repainted);
    }
    ScopedAssertRecorder asserts;
    page->PublishMessage(UFuncTouchPadButton::MSG_FUNC_ENABLE, 1, 0);
    EXPECT_EQ(asserts.Count(), 1u);
}

// The release publishes the function first; the click mail comes after.
TEST_F(TouchPadFuncButtonTest, ReleasePublishesTheFunctionBeforeTheMail)
{
    touchtest::PublishRecorder published({UFuncTouchPadButton::PUB_FUNCTION_RELEASED});
    std::vector<size_t> mailsWhenPublished;
    published.onPublished = [&](const UMessage&) {
        page->DeliverMail();
        mailsWhenPublished.push_back(page->EventsOf(0x1002004).size());
    };
    Press();
    Release();
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 0);
    EXPECT_EQ(published.published[0].lParam, kFbFunc);
    EXPECT_EQ(published.published[0].sender, button);
    EXPECT_EQ(mailsWhenPublished, std::vector<size_t>{0});
    page->DeliverMail();
    EXPECT_EQ(page->EventsOf(0x1002004).size(), 1u);
    EXPECT_EQ(SoundRequests(), std::vector<long long>{0});
}

// A button that cannot be an encoder never takes the encoders.
TEST_F(TouchPadFuncButtonTest, PlainButtonTakesNoEncoder)
{
    Press();
    Release();
    EXPECT_FALSE(button->IsActivedByEncoder());
    EXPECT_EQ(button->GetEncoderApplicant(), nullptr);
    EXPECT_EQ(button->GetKeyApplicant(), nullptr);
    EXPECT_EQ(button->GetEffectiveTimer(), nullptr);
    EXPECT_EQ(button->GetTipWidget(), nullptr);
    Turn(UMultiEncResManager::ENCODER_DECREASE, 5);
    EXPECT_TRUE(touchtest::TakeUi1Events().empty());
}

// An encoder button holds both managers after a press; a turn back by 5
// queues -5, a turn forward +steps, a key press +1; the tip stands above
// the button.
TEST_F(TouchPadFuncButtonTest, EncoderCaptureWithTheRealManagers)
{
    FbApply(*button, "is_encoder", "yes");
    ASSERT_TRUE(button->CanBeEncoder());
    Press();
    EXPECT_TRUE(button->IsActivedByEncoder());
    EXPECT_TRUE(Holding());
    auto* tip = dynamic_cast<UColorChangableWidget*>(button->GetTipWidget());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Parent(), touchScreen->GetLayer(static_cast<ScreenLayerType>(3)));
    EXPECT_EQ(*tip->GetPosi(), UPoint(30, 50 - 31));
    EXPECT_EQ(tip->GetWidth(), 60);
    EXPECT_EQ(tip->GetHeight(), 26);
    EXPECT_STREQ(tip->GetCaption(), "[ Angle ] Adjust");
    EXPECT_EQ(tip->GetFgColor(), 0x00EAEAu);
    EXPECT_STREQ(tip->GetOwnPasteImgName(UWidget::STATE_NORMAL), "UTouchPadBottomButton_Tip");
    EXPECT_TRUE(tip->IsVisible());

    Turn(UMultiEncResManager::ENCODER_DECREASE, 5);
    Turn(UMultiEncResManager::ENCODER_INCREASE, 2);
    SendTo(UFuncTouchPadButton::ID_KEY_MANAGER, UFuncTouchPadButton::MSG_ENCODER_KEY_DOWN, 0, 0);
    EXPECT_EQ(touchtest::TakeUi1Events(),
              (std::vector<UStandardUi>{{kFbFunc, 4, -5}, {kFbFunc, 4, 2}, {kFbFunc, 4, 1}}));

    // Another direction never passes the manager; handed over directly it
    // is reported and queues nothing.
    ScopedAssertRecorder asserts;
    UMessage odd = WidgetMessages::Make(UFuncTouchPadButton::MSG_ENCODER_ROTATION, 1, 3);
    button->HandleMessage(&odd);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(touchtest::TakeUi1Events().empty());
}

// The five seconds start again with every press and every encoder input;
// once they are over the managers are free and the tip is gone.
TEST_F(TouchPadFuncButtonTest, FiveSecondsRestartedByPressAndInput)
{
    FbApply(*button, "is_encoder", "yes");
    Press();
    Seconds(4);
    EXPECT_TRUE(button->IsActivedByEncoder());
    Press();
    Seconds(4);
    EXPECT_TRUE(button->IsActivedByEncoder());
    Turn(UMultiEncResManager::ENCODER_INCREASE, 1);
    Seconds(4);
    EXPECT_TRUE(Holding());
    Seconds(1);
    EXPECT_FALSE(button->IsActivedByEncoder());
    EXPECT_FALSE(Holding());
    EXPECT_EQ(button->GetTipWidget(), nullptr);
    touchtest::TakeUi1Events();
    Turn(UMultiEncResManager::ENCODER_INCREASE, 1);
    EXPECT_TRUE(touchtest::TakeUi1Events().empty());

    // The next press takes the encoders again, with a new tip.
    Press();
    EXPECT_TRUE(Holding());
    EXPECT_NE(button->GetTipWidget(), nullptr);
}

// A click taken anywhere else ends the use at once; one taken by a child of
// the button does not.
TEST_F(TouchPadFuncButtonTest, ClickElsewhereEndsTheUseAClickOnAChildDoesNot)
{
    FbApply(*button, "is_encoder", "yes");
    auto* child = new UWidget(button, 0, 2, 2, 10, 10);
    auto* elsewhere = new UWidget(page, 0, 150, 10, 20, 20);
    Press();
    child->PublishMessage(0x1000060, 0, 0);
    EXPECT_TRUE(button->IsActivedByEncoder());
    button->PublishMessage(0x1000060, 0, 0);
    EXPECT_TRUE(button->IsActivedByEncoder());
    elsewhere->PublishMessage(0x1000060, 0, 0);
    EXPECT_FALSE(button->IsActivedByEncoder());
    EXPECT_FALSE(Holding());
    EXPECT_EQ(button->GetTipWidget(), nullptr);
    UTimeRep left{};
    EXPECT_FALSE(UIntChecker::GetMinIntTime(left));
}

// A stronger applicant takes the encoders: the manager suspends the button,
// which ends its use; a move ends it too.
TEST_F(TouchPadFuncButtonTest, SuspensionAndMoveEndTheUse)
{
    FbApply(*button, "is_encoder", "yes");
    Press();
    UObject other(nullptr, 0);
    UMultiEncoderResApplicant stronger(&other, UFuncTouchPadButton::ID_ENCODER_MANAGER);
    EXPECT_EQ(stronger.CaptureRes(PRIORITY_HIGHEST, nullptr, nullptr), SHORTLY);
    EXPECT_FALSE(button->IsActivedByEncoder());
    EXPECT_EQ(button->GetTipWidget(), nullptr);
    stronger.ReleaseRes();

    Press();
    ASSERT_TRUE(Holding());
    button->MoveBy(UPoint(5, 0));
    EXPECT_FALSE(button->IsActivedByEncoder());
    EXPECT_FALSE(Holding());
    EXPECT_EQ(button->GetPosi()->GetX(), 35);
}

// While an encoder button is in use the functions of the global unmask
// list stay usable under a mask; the end of the use (also the button's
// own end) masks them again.
TEST_F(TouchPadFuncButtonTest, UnmaskListAddedAndRemoved)
{
    *RudevUrudev::m_unmask_funcs_encoder = {kFbUnmaskedFunc};
    UObject requester(nullptr, 0);
    const int masked[] = {kFbUnmaskedFunc};
    UFuncLibrary::GetInstance()->MaskFuncs(UMaskFuncReqParam(&requester, masked, 1, false));
    ASSERT_TRUE(UFuncLibrary::GetInstance()->IsDisabled(kFbUnmaskedFunc));
    FbApply(*button, "is_encoder", "yes");
    Press();
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsDisabled(kFbUnmaskedFunc));
    Press();
    Seconds(5);
    EXPECT_TRUE(UFuncLibrary::GetInstance()->IsDisabled(kFbUnmaskedFunc));

    Press();
    EXPECT_FALSE(UFuncLibrary::GetInstance()->IsDisabled(kFbUnmaskedFunc));
    delete button;
    button = nullptr;
    EXPECT_TRUE(UFuncLibrary::GetInstance()->IsDisabled(kFbUnmaskedFunc));
    UFuncLibrary::GetInstance()->RelingquishMask(&requester);
}

// The function comes from the possible descriptions by title or from the
// id text; an id text that is no number is reported and not taken.
TEST_F(TouchPadFuncButtonTest, FunctionProperties)
{
    UTouchPadFunctionAssistantManager* assistant = UTouchPadFunctionAssistantManager::Instance();
    UTouchPadFunctionAssistantManager::ResetForTesting();
    assistant->SetCurrentScene("Abdomen");
    assistant->AddPossibleFunctionDesc(UFuncDesc(kFbOtherFunc, "Depth", nullptr));
    FbApply(*button, "func_serialize_title", "Depth");
    EXPECT_EQ(button->GetFuncId(), kFbOtherFunc);
    FbApply(*button, "func_serialize_title", "Unknown");
    EXPECT_EQ(button->GetFuncId(), -10);
    FbApply(*button, "func_serialize_id", "1234");
    EXPECT_EQ(button->GetFuncId(), 1234);
    {
        ScopedAssertRecorder asserts;
        FbApply(*button, "func_serialize_id", "12a");
        EXPECT_EQ(button->GetFuncId(), 1234);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"valid"});
    }
    FbApply(*button, "is_encoder", "yes");
    EXPECT_TRUE(button->CanBeEncoder());
    FbApply(*button, "is_encoder", "no");
    EXPECT_FALSE(button->CanBeEncoder());
    FbApply(*button, "ui_style", "app_zone_a");
    EXPECT_EQ(button->GetType(), 125);
    UTouchPadFunctionAssistantManager::ResetForTesting();
}

// The operation log names the button by its UI log text, else by its
// caption, else by its function's name.
TEST_F(TouchPadFuncButtonTest, OperationLogNames)
{
    ScopedCaptureLog log;
    button->LogUI("Btn Push");
    button->SetCaption("Angle +");
    button->LogUI("Btn Push");
    button->SetUILog("angle_button");
    button->LogUI("Btn Push");
    std::vector<std::string> texts;
    for (const CapturedLine& line : log.LinesOf("zuvavir.operation"))
        texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"[Btn Push:Angle]", "[Btn Push:Angle +]", "[Btn Push:angle_button]"}));
}
} // namespace
