#include "MultiButtonTestSupport.h"

#include "UCmdMultiButton.h"
#include "UExpandParamMultiButton.h"
#include "UMultiButtonPressInterrupt.h"
#include "UParamMultiButton.h"
#include "UPopParamMultiButton.h"
#include "USwitchParamMultiButton.h"

#include <functional>

namespace
{
// The press interrupt, which the tests fire by hand.
class MbPressProbe : public UCmdMultiButton
{
public:
    explicit MbPressProbe(int funcId) : UCmdMultiButton(funcId) {}
    UMultiButtonPressInterrupt* Interrupt() const { return GetPressInterrupt(); }
};

UParamMultiButton* MbParam(int funcId, const UParamToStr* toStr = nullptr,
                           UCurProgressParam::ProgressType type = UCurProgressParam::PROGRESS_ASKED,
                           bool showCaption = true, int clickFuncId = -10)
{
    return new UParamMultiButton(funcId, toStr, clickFuncId, nullptr, type, showCaption, true);
}

// Gain, Zoom and Angle; Angle clicks the command function.
std::vector<UParamMultiButtonInfo> MbGroup()
{
    static const MenuTestParamToStr toStr("g");
    return {
        {710, &toStr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, false, false},
        {711, &toStr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, false, false},
        {712, &toStr, 701, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, false, false},
    };
}

std::vector<UParamMultiButtonInfo*> MbPointers(std::vector<UParamMultiButtonInfo>& records)
{
    std::vector<UParamMultiButtonInfo*> out;
    for (UParamMultiButtonInfo& r : records)
        out.push_back(&r);
    return out;
}
} // namespace

// What a parameter button shows from the owner's progress: caption, value
// with unit or "index + 1 / total", the "//" split and the rotate flag.
TEST_F(MultiButtonTest, DisplayTextFollowsTheOwnersProgress)
{
    struct Case
    {
        const char* caption;
        const char* text;
        const char* unit;
        int current;
        int total;
        bool showCaption;
        bool rotate;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Depth", "12", "cm", -1, 0, true, true, {"Depth", "12cm"}},
        {"Depth", "12", "cm", -1, 0, false, true, {"Depth"}},
        {"Depth", "", "", 2, 8, true, true, {"Depth", "3 / 8"}},
        {"Depth", "", "", 2, 0, true, true, {"Depth"}},
        {"A//B", "", "", -1, 0, false, true, {"A", "B"}},
        {"A//B", "12", "cm", -1, 0, true, true, {"A", "B//12cm"}},
        {"", "12", "cm", -1, 0, true, true, {"12cm"}},
        {"", "", "", -1, 0, true, true, {""}},
        {"Depth", "12", "cm", -1, 0, true, false, {"12"}},
        {"Depth", "", "", 2, 8, true, false, {"Depth"}},
    };
    for (const Case& c : cases)
    {
        m_Lib.AddOwned(720, ScopedMenuFuncLibrary::ParamFunc, c.caption, kOwnerId, kMsgIn, kMsgOut);
        m_Owner.m_ProgressText = c.text;
        m_Owner.m_Unit = c.unit;
        m_Owner.m_Current = c.current;
        m_Owner.m_Total = c.total;
        std::unique_ptr<UParamMultiButton> button(MbParam(720, nullptr, UCurProgressParam::PROGRESS_ASKED, c.showCaption));
        button->SetRotate(c.rotate);
        EXPECT_EQ(c.lines, Lines(*button)) << c.caption << " / " << c.text << " / " << c.total;
        UFuncLibrary::GetInstance()->RemoveDynFuncitem(720);
    }
    EXPECT_EQ(std::vector<std::string>{}, Checks());
}

TEST_F(MultiButtonTest, UndefinedFunctionsShowNothingAndSwitchButtonsShowTheValueAlone)
{
    UParamMultiButton undefined(-10, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_ASKED, true, true);
    EXPECT_EQ(std::vector<std::string>{"FUNCID_UNDEF != funcitem.GetFuncId()"}, Checks());
    EXPECT_TRUE(Lines(undefined).empty());
    UMultiButtonElem plain(-10);
    EXPECT_TRUE(Lines(plain).empty());
    UCmdMultiButton cmd(kCmd);
    EXPECT_EQ(std::vector<std::string>{"Freeze"}, Lines(cmd));

    m_Owner.m_ProgressText = "12";
    m_Owner.m_Unit = "cm";
    USwitchParamMultiButton shows(kParam, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_ASKED, true);
    USwitchParamMultiButton hides(kParam, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_ASKED, false);
    EXPECT_STREQ("", shows.GetCaption());
    EXPECT_EQ(std::vector<std::string>{"12cm"}, Lines(shows));
    EXPECT_EQ(std::vector<std::string>{""}, Lines(hides));
    EXPECT_TRUE(shows.IsShowParam());
}

// The owner protocol: code 34 first when progress is asked, code 9 for the
// value when there is no progress text, and the changes it publishes.
TEST_F(MultiButtonTest, ValueChangesFromTheOwner)
{
    MenuTestParamToStr toStr("v");
    m_Owner.m_Value = 42;
    std::unique_ptr<UParamMultiButton> plain(MbParam(kParam, &toStr, UCurProgressParam::PROGRESS_NOT_ASKED));
    EXPECT_EQ((std::vector<int>{9}), m_Owner.TakeCodes());
    EXPECT_STREQ("v42", plain->GetParamStr());
    EXPECT_EQ((std::vector<std::string>{"Depth", "v42"}), Lines(*plain));
    m_Owner.PublishValue(7);
    EXPECT_TRUE(m_Owner.TakeCodes().empty()) << "a change brings its value";
    EXPECT_EQ((std::vector<std::string>{"Depth", "v7"}), Lines(*plain));
    // Another code of the output message is not a change.
    Publish(kMsgOut, 3, 8);
    EXPECT_STREQ("v7", plain->GetParamStr());
    plain.reset();

    // With progress text the owner's text wins; without, the formatter's.
    m_Owner.m_ProgressText = "12";
    std::unique_ptr<UParamMultiButton> asked(MbParam(kParam, &toStr));
    EXPECT_EQ((std::vector<int>{34}), m_Owner.TakeCodes());
    EXPECT_EQ(nullptr, asked->GetParamStr());
    asked->GetCurProgressParam()->SetContentHide(false);
    m_Owner.m_ProgressText = "13";
    m_Owner.PublishValue(13);
    EXPECT_EQ((std::vector<int>{34}), m_Owner.TakeCodes());
    EXPECT_EQ(nullptr, asked->GetParamStr());
    EXPECT_EQ((std::vector<std::string>{"Depth", "13"}), Lines(*asked));
    EXPECT_FALSE(asked->GetCurProgressParam()->GetContentState()) << "the content state stays the button's";
    m_Owner.m_ProgressText = "";
    m_Owner.PublishValue(5);
    EXPECT_STREQ("v5", asked->GetParamStr());
    EXPECT_EQ((std::vector<std::string>{"Depth", "v5"}), Lines(*asked));
    EXPECT_EQ(UCurProgressParam::PROGRESS_ASKED, asked->GetCurProgressParam()->GetProgressType());
}

TEST_F(MultiButtonTest, AnOwnerThatIsGoneIsNotAskedAndANullTextChangesNothing)
{
    class NullText : public UParamToStr
    {
    public:
        char* Execute(long long) const override { return nullptr; }
    } nullText;
    m_Lib.AddOwned(721, ScopedMenuFuncLibrary::ParamFunc, "Orphan", 0x1000F30, kMsgIn, kMsgOut + 9);
    std::unique_ptr<UParamMultiButton> orphan(MbParam(721, &nullText, UCurProgressParam::PROGRESS_NOT_ASKED));
    EXPECT_TRUE(m_Owner.TakeCodes().empty());
    EXPECT_EQ((std::vector<std::string>{"Orphan"}), Lines(*orphan));

    m_Owner.m_Value = 3;
    std::unique_ptr<UParamMultiButton> button(MbParam(kParam, &nullText, UCurProgressParam::PROGRESS_NOT_ASKED));
    button->GetCurProgressParam()->SetParamText("kept");
    m_Owner.PublishValue(4);
    EXPECT_EQ("kept", button->GetCurProgressParam()->GetParamText());
}

// Encoder turns go through the accelerator: 1, 2, 3, 4 detents give 1, 3,
// 6, 10 with the built-in curve, which missing layout keys keep.
TEST_F(MultiButtonTest, AcceleratedTurnsPutOneEventEach)
{
    struct Case
    {
        MultiButtonDirection direction;
        int detents;
        long long amount;
    };
    const Case cases[] = {{MultiButton_Up, 1, 1},
                          {MultiButton_Up, 2, 3},
                          {MultiButton_Up, 3, 6},
                          {MultiButton_Up, 4, 10},
                          {MultiButton_Down, 3, -6}};
    UParamMultiButton* button = Place(MbParam(kParam));
    PublishRecorder published({UMultiButtonElem::MSG_OPERATED, UParamMultiButton::MSG_PARAM_MODIFYING});
    for (const Case& c : cases)
    {
        button->OnRotation(c.direction, c.detents);
        EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, c.amount}}), TakeEvents()) << c.detents;
        ASSERT_EQ(2u, published.m_Received.size());
        EXPECT_EQ(UMultiButtonElem::MSG_OPERATED, published.m_Received[0].message);
        EXPECT_EQ(c.direction, published.m_Received[1].wParam);
        EXPECT_EQ(kParam, published.m_Received[1].lParam);
        published.Clear();
        EXPECT_FALSE(button->IsPressing()) << "turns show no press highlight";
    }
    EXPECT_TRUE(button->IsModifying());
}

TEST_F(MultiButtonTest, AcceleratorKeysThatArePresentAreTaken)
{
    m_Keys.Set("Encoder_Accelerate_Param3", "3");
    UParamMultiButton* button = Place(MbParam(kParam));
    button->OnRotation(MultiButton_Up, 4);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, 16}}), TakeEvents());

    // Buttons without progress parameter step unaccelerated.
    UParamMultiButton empty;
    empty.SetFuncId(kParam);
    empty.OnRotation(MultiButton_Up, 4);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, 4}}), TakeEvents());
}

TEST_F(MultiButtonTest, PressesStepByOneAndClicksRunTheClickFunction)
{
    UParamMultiButton* button = Place(MbParam(kParam));
    // (The queue merges waiting steps of a parameter: each is taken at once.)
    button->Pressed(MultiButton_Up);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, 1}}), TakeEvents());
    button->Pressed(MultiButton_Down);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, -1}}), TakeEvents());
    button->Pressed(static_cast<MultiButtonDirection>(2));
    EXPECT_TRUE(TakeEvents().empty());
    button->OnClick();
    EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, 1}}), TakeEvents());
    button->SetEnable(false);
    button->Pressed(MultiButton_Up);
    button->OnRotation(MultiButton_Up, 2);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_EQ(UWidget::STATE_DISABLE, button->GetWidgetState());

    UParamMultiButton* clicking = Place(MbParam(kParam, nullptr, UCurProgressParam::PROGRESS_ASKED, true, kCmd));
    clicking->OnClick();
    EXPECT_EQ((std::vector<std::vector<long long>>{{kCmd, 2, 0}}), TakeEvents());

    PublishRecorder popups({UPopParamMultiButton::MSG_POPUP_REQUEST});
    auto* pop = Place(new UPopParamMultiButton(kParam, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_ASKED, true,
                                                false));
    pop->OnClick();
    EXPECT_EQ((std::vector<std::vector<long long>>{{kParam, 4, 1}}), TakeEvents());
    ASSERT_EQ(1u, popups.m_Received.size());
    EXPECT_EQ(0, popups.m_Received[0].wParam);
    EXPECT_EQ(kParam, popups.m_Received[0].lParam);
    EXPECT_FALSE(pop->IsShowParam());
}

TEST_F(MultiButtonTest, CommandButtonsRunTheirFunctionUnlessDisabled)
{
    m_Lib.AddOwned(722, ScopedMenuFuncLibrary::CmdFunc, "Locked", 0, 0, 0, FUNC_STATE_DISABLED);
    auto* cmd = Place(new UCmdMultiButton(kCmd));
    auto* locked = Place(new UCmdMultiButton(722));
    EXPECT_STREQ("Freeze", cmd->GetCaption());
    EXPECT_EQ(UWidget::STATE_DISABLE, locked->GetWidgetState());
    cmd->OnClick();
    locked->OnClick();
    locked->Pressed(MultiButton_Up);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kCmd, 2, 0}}), TakeEvents());
    EXPECT_TRUE(cmd->IsPressing());
    // A plain turn presses once per detent.
    cmd->OnRotation(MultiButton_Up, 2);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kCmd, 2, 0}, {kCmd, 2, 0}}), TakeEvents());
}

// The press highlight lasts the highlight time after the last press; the
// interrupt can be fired by hand, and runs on the loop's clock.
TEST_F(MultiButtonTest, PressHighlightEndsWithItsInterrupt)
{
    m_Lib.SetState(kCmd, FUNC_STATE_OFF);
    auto* button = Place(new MbPressProbe(kCmd));
    button->Pressed(MultiButton_Up);
    EXPECT_TRUE(button->IsPressing());
    EXPECT_EQ(UWidget::STATE_ACTIVE, button->GetWidgetState());
    EXPECT_TRUE(button->Interrupt()->BeRegistered());
    EXPECT_EQ("UMultiButtonPressInterrupt", button->Interrupt()->GetName());
    button->Interrupt()->Response();
    EXPECT_FALSE(button->IsPressing());
    EXPECT_EQ(UWidget::STATE_NORMAL, button->GetWidgetState());

    // Two presses 100 ms apart: active until 300 ms after the second.
    button->Pressed(MultiButton_Up);
    m_Loop.Clock().Advance(100);
    UIntChecker::Execute();
    button->Pressed(MultiButton_Up);
    m_Loop.Clock().Advance(kHighlightMs - 1);
    UIntChecker::Execute();
    EXPECT_TRUE(button->IsPressing());
    m_Loop.Clock().Advance(1);
    UIntChecker::Execute();
    EXPECT_FALSE(button->IsPressing());
    EXPECT_FALSE(button->Interrupt()->BeRegistered());
}

// The modifying highlight: on with the notice for the button's own
// function, off with one for another function or when the idle count
// reaches the highlight time (the first idle message counts 1).
TEST_F(MultiButtonTest, ModifyingHighlightFollowsTheNoticesAndTheIdleCount)
{
    UParamMultiButton* button = Place(MbParam(kParam));
    UParamMultiButton* other = Place(MbParam(kGroupA));
    EXPECT_TRUE(button->IsModifying()) << "a function that is on starts active";
    Publish(UParamMultiButton::MSG_PARAM_MODIFYING, 0, kParam);
    EXPECT_TRUE(button->IsModifying());
    EXPECT_FALSE(other->IsModifying());
    EXPECT_EQ(UWidget::STATE_ACTIVE, button->GetWidgetState());
    Publish(UParamMultiButton::MSG_PARAM_MODIFYING, 0, kGroupA);
    EXPECT_FALSE(button->IsModifying());
    EXPECT_TRUE(other->IsModifying());

    // 1, then +100 each: 1, 101, 201, 301 ends it on the fourth message.
    for (int i = 1; i <= 4; ++i)
    {
        EXPECT_TRUE(other->IsModifying()) << i;
        Publish(UMultiButtonElem::MSG_IDLE, 0, 100);
    }
    EXPECT_FALSE(other->IsModifying());
    Publish(UMultiButtonElem::MSG_IDLE, 0, 100);
    EXPECT_FALSE(other->IsModifying());
    // A new notice starts the count again.
    Publish(UParamMultiButton::MSG_PARAM_MODIFYING, 0, kGroupA);
    Publish(UMultiButtonElem::MSG_IDLE, 0, kHighlightMs);
    EXPECT_TRUE(other->IsModifying()) << "the first idle message counts 1";
    Publish(UMultiButtonElem::MSG_IDLE, 0, kHighlightMs);
    EXPECT_FALSE(other->IsModifying());

    // A button that cannot be visible shows no modifying highlight (its
    // function is off, so it does not start active either).
    m_Lib.AddOwned(723, ScopedMenuFuncLibrary::ParamFunc, "Off", kOwnerId, kMsgIn, kMsgOut, FUNC_STATE_OFF);
    std::unique_ptr<UParamMultiButton> hidden(MbParam(723));
    EXPECT_FALSE(hidden->IsModifying());
    Publish(UParamMultiButton::MSG_PARAM_MODIFYING, 0, 723);
    EXPECT_FALSE(hidden->IsModifying());
    EXPECT_FALSE(button->IsModifying());
}

// Command buttons follow their function's on/off notices; every button
// follows the enable notices.
TEST_F(MultiButtonTest, FunctionStateNotices)
{
    auto* cmd = Place(new UCmdMultiButton(kCmd));
    EXPECT_TRUE(cmd->IsModifying()) << "the function starts on";
    int32_t ids[] = {kParam, kCmd};
    const auto lp = static_cast<long long>(reinterpret_cast<intptr_t>(ids));
    Publish(UMultiButtonElem::MSG_FUNC_ON_OFF, static_cast<short>(0x0100 | 2), lp);
    EXPECT_FALSE(cmd->IsModifying());
    Publish(UMultiButtonElem::MSG_FUNC_ON_OFF, 1, lp);
    EXPECT_FALSE(cmd->IsModifying()) << "the count leaves the button's id out";
    Publish(UMultiButtonElem::MSG_FUNC_ON_OFF, 2, lp);
    EXPECT_TRUE(cmd->IsModifying());

    UFuncEnState states[] = {{static_cast<uint32_t>(kParam), true}, {static_cast<uint32_t>(kCmd), false},
                             {static_cast<uint32_t>(kCmd), true}};
    const auto sp = static_cast<long long>(reinterpret_cast<intptr_t>(states));
    Publish(UMultiButtonElem::MSG_FUNC_ENABLE_STATE, 3, sp);
    EXPECT_EQ(UWidget::STATE_DISABLE, cmd->GetWidgetState()) << "the first record of the id counts";
    states[1].enabled = true;
    Publish(UMultiButtonElem::MSG_FUNC_ENABLE_STATE, 3, sp);
    EXPECT_EQ(UWidget::STATE_ACTIVE, cmd->GetWidgetState());
    Publish(UMultiButtonElem::MSG_FUNC_ON_OFF, 2, 0);
    Publish(UMultiButtonElem::MSG_FUNC_ENABLE_STATE, 3, 0);
    EXPECT_EQ(UWidget::STATE_ACTIVE, cmd->GetWidgetState());
}

// The expand button switches among its group, and while expanded hands its
// steps to the expanded view.
TEST_F(MultiButtonTest, ExpandButtonsSwitchMembersAndRequestSteps)
{
    std::vector<UParamMultiButtonInfo> records = MbGroup();
    auto* button = Place(new UExpandParamMultiButton(MbPointers(records), 1));
    records.clear();
    EXPECT_EQ(kGroupB, button->GetFuncId());
    EXPECT_STREQ("Zoom", button->GetCaption());
    EXPECT_EQ(3u, button->GetParamInfos().size());

    m_Owner.TakeCodes();
    Publish(UExpandParamMultiButton::MSG_SWITCH_MEMBER, 0, kGroupC);
    EXPECT_EQ(kGroupC, button->GetFuncId());
    EXPECT_STREQ("Angle", button->GetCaption());
    EXPECT_EQ(kMsgOut + 3, button->GetMsgOut());
    EXPECT_EQ(kCmd, button->GetClickFuncId());
    EXPECT_EQ((std::vector<int>{9}), m_Owner.TakeCodes());
    Publish(kMsgOut + 3, 25, 5);
    EXPECT_STREQ("g5", button->GetParamStr());
    Publish(kMsgOut + 2, 25, 6);
    EXPECT_STREQ("g5", button->GetParamStr()) << "the former member's changes no longer reach it";
    Publish(UExpandParamMultiButton::MSG_SWITCH_MEMBER, 0, kGroupC);
    Publish(UExpandParamMultiButton::MSG_SWITCH_MEMBER, 0, kParam);
    EXPECT_EQ(kGroupC, button->GetFuncId());
    EXPECT_TRUE(m_Owner.TakeCodes().empty()) << "the current member and outsiders change nothing";

    // Not expanded: plain steps, with the press highlight only.
    button->Pressed(MultiButton_Up);
    EXPECT_EQ((std::vector<std::vector<long long>>{{kGroupC, 4, 1}}), TakeEvents());
    EXPECT_TRUE(button->IsPressing());
    EXPECT_FALSE(button->IsModifying());

    PublishRecorder requests({UExpandParamMultiButton::MSG_STEP_REQUEST, UMultiButtonElem::MSG_OPERATED,
                              UExpandParamMultiButton::MSG_POPUP_REQUEST});
    Publish(UExpandParamMultiButton::MSG_EXPANDED, 1, kParam);
    EXPECT_FALSE(button->IsExpanded()) << "an id outside the group";
    Publish(UExpandParamMultiButton::MSG_EXPANDED, 1, kGroupA);
    EXPECT_TRUE(button->IsExpanded());
    button->Pressed(MultiButton_Down);
    button->OnRotation(MultiButton_Up, 3);
    EXPECT_TRUE(TakeEvents().empty());
    std::vector<std::string> seen;
    for (const auto& r : requests.m_Received)
        seen.push_back(std::to_string(r.message) + ":" + std::to_string(r.wParam) + ":" + std::to_string(r.lParam));
    const std::string step = std::to_string(UExpandParamMultiButton::MSG_STEP_REQUEST);
    const std::string op = std::to_string(UMultiButtonElem::MSG_OPERATED) + ":0:0";
    const std::string c = std::to_string(kGroupC);
    EXPECT_EQ((std::vector<std::string>{step + ":1:" + c, op, op, step + ":0:" + c, step + ":0:" + c,
                                        step + ":0:" + c}),
              seen);
    requests.Clear();
    button->OnClick();
    ASSERT_EQ(1u, requests.m_Received.size());
    EXPECT_EQ(UExpandParamMultiButton::MSG_POPUP_REQUEST, requests.m_Received[0].message);
    EXPECT_TRUE(TakeEvents().empty()) << "the click runs no function";
    Publish(UExpandParamMultiButton::MSG_EXPANDED, 0, kGroupB);
    EXPECT_FALSE(button->IsExpanded());
}

TEST_F(MultiButtonTest, AnExpandButtonOutsideItsGroupStaysEmpty)
{
    std::vector<UParamMultiButtonInfo> records = MbGroup();
    UExpandParamMultiButton button(MbPointers(records), 3);
    EXPECT_EQ(UMultiButtonElem::FUNCID_UNDEF, button.GetFuncId());
    EXPECT_EQ(nullptr, button.GetCurProgressParam());
    EXPECT_TRUE(Lines(button).empty());
    EXPECT_TRUE(button.GetDisplayImageName().IsEmpty());
    EXPECT_EQ(0.0f, button.GetProgressRate());
    EXPECT_TRUE(Checks().empty());
}

TEST_F(MultiButtonTest, TypeCodesAndSizesByUiStyle)
{
    using Make = std::function<UMultiButtonElem*()>;
    std::vector<UParamMultiButtonInfo> records = MbGroup();
    struct Case
    {
        const char* name;
        Make make;
        int normal;
        int other;
    };
    const Case cases[] = {
        {"plain", [] { return new UMultiButtonElem(kCmd); }, 119, 119},
        {"command", [] { return new UCmdMultiButton(kCmd); }, 117, 109},
        {"parameter", [] { return MbParam(kParam); }, 116, 108},
        {"switch", [] { return new USwitchParamMultiButton(kParam, nullptr, -10, nullptr,
                                                          UCurProgressParam::PROGRESS_ASKED, true); },
         118, 118},
        {"pop", [] { return new UPopParamMultiButton(kParam, nullptr, -10, nullptr,
                                                     UCurProgressParam::PROGRESS_ASKED, true, true); },
         116, 108},
        {"expand", [&records] { return new UExpandParamMultiButton(MbPointers(records), 0); }, 116, 108},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<UMultiButtonElem> button(c.make());
        EXPECT_EQ(80, button->GetWidth()) << c.name;
        EXPECT_EQ(40, button->GetHeight()) << c.name;
        EXPECT_EQ(c.normal, button->GetType()) << c.name;
        button->SetUiStyle(UI_STYLE_EXTRA);
        EXPECT_EQ(c.other, button->GetType()) << c.name;
        EXPECT_EQ(120, button->GetWidth()) << c.name;
        EXPECT_EQ(50, button->GetHeight()) << c.name;
        button->SetUiStyle(UI_STYLE_IMAGE);
        EXPECT_EQ(c.other, button->GetType()) << c.name;
        EXPECT_EQ(120, button->GetWidth()) << "style 1 keeps the size: " << c.name;
        button->SetUiStyle(UI_STYLE_DIALOG);
        EXPECT_EQ(c.normal, button->GetType()) << c.name;
        EXPECT_EQ(80, button->GetWidth()) << c.name;
    }
}

TEST_F(MultiButtonTest, ColoursAndImagesByState)
{
    m_Keys.Set("MultiBtnFontColor_Normal", "1");
    m_Keys.Set("MultiBtnFontColor_Active", "2");
    m_Keys.Set("MultiBtnFontColor_Disable", "3");
    auto* button = Place(new MbPressProbe(kCmd));
    int32_t off[] = {kCmd};
    Publish(UMultiButtonElem::MSG_FUNC_ON_OFF, static_cast<short>(0x0100 | 1),
            static_cast<long long>(reinterpret_cast<intptr_t>(off)));
    struct Expect
    {
        int title;
        unsigned param;
        const char* progress;
    };
    const auto check = [&](const Expect& e, const char* when) {
        EXPECT_EQ(e.title, button->GetTitleColor()) << when;
        EXPECT_EQ(e.param, button->GetParamColor()) << when;
        EXPECT_STREQ(e.progress, button->GetProgressImgName()) << when;
    };
    check({1, 0x5290BA, "ParamElem_Progress_Normal"}, "normal");
    button->Pressed(MultiButton_Up);
    check({2, 0xA4DCFF, "ParamElem_Progress_Active"}, "pressing");
    button->SetEnable(false);
    check({3, 0x142533, "ParamElem_Progress_Disable"}, "disabled wins");

    // The colour table has no removal: function 799 belongs to this test.
    m_Lib.Add(799, ScopedMenuFuncLibrary::ParamFunc, "Coloured");
    UParamMultiButton param(799, nullptr, -10, nullptr, UCurProgressParam::PROGRESS_NOT_ASKED, true, true);
    unsigned colour = 0;
    EXPECT_FALSE(param.GetParamColor(colour));
    UParamMultiButton::SetParamColor(799, 0x123456);
    UParamMultiButton::SetParamColor(799, 0x654321);
    EXPECT_TRUE(param.GetParamColor(colour));
    EXPECT_EQ(0x654321u, colour);
}

TEST_F(MultiButtonTest, ProgressRateOfIntegerParameters)
{
    class TextParam : public MenuTestParamToStr
    {
    public:
        TextParam() : MenuTestParamToStr("t") {}
        bool IsIntParam() const override { return false; }
    } text;
    MenuTestParamToStr number("n");
    m_Owner.m_ProgressText = "x";
    m_Owner.m_Current = 2;
    m_Owner.m_Total = 8;
    std::unique_ptr<UParamMultiButton> figure(MbParam(kParam, &number));
    std::unique_ptr<UParamMultiButton> words(MbParam(kParam, &text));
    std::unique_ptr<UParamMultiButton> none(MbParam(kParam));
    EXPECT_TRUE(figure->IsFigure());
    EXPECT_FLOAT_EQ(0.25f, figure->GetProgressRate());
    EXPECT_FALSE(words->IsFigure());
    EXPECT_EQ(0.0f, words->GetProgressRate());
    EXPECT_FALSE(none->IsFigure());
    EXPECT_EQ("x", std::string(figure->GetDisplayImageName().CStr()));
    m_Owner.m_Total = 0;
    std::unique_ptr<UParamMultiButton> empty(MbParam(kParam, &number));
    EXPECT_EQ(0.0f, empty->GetProgressRate()) << "a total of 0 divides nothing";
}

TEST_F(MultiButtonTest, RepaintsNotifyTheResourceManagerWhenTheLayoutAsks)
{
    class MbRecorder : public UObject
    {
    public:
        MbRecorder() : UObject(nullptr, UMultiButtonElem::ID_MULTIBUTTON_RES_MANAGER) {}
        void HandleSyncMessage(UMessage* msg) override
        {
            if (msg->Message == UMultiButtonElem::MSG_REPAINT_NOTICE)
                lParams.push_back(msg->LParam);
        }
        std::vector<long long> lParams;
    } manager;
    auto* quiet = Place(new UCmdMultiButton(kCmd));
    quiet->Repaint();
    EXPECT_TRUE(manager.lParams.empty());
    m_Keys.Set("MultiButtonElem_InvalidateRegion_Notify_ResManager", "1");
    UDelegateOnceValues::Instance()->ResetForTesting();
    auto* told = Place(new UCmdMultiButton(kCmd));
    manager.lParams.clear();
    told->Repaint();
    ASSERT_FALSE(manager.lParams.empty());
    EXPECT_EQ(static_cast<long long>(reinterpret_cast<intptr_t>(told)), manager.lParams.front());
}
