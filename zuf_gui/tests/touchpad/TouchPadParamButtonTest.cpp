// The parameter touch-panel button against a fake owner of the parameter:
// the get-value request and its wParam, the change notices and their
// sub-parameter filter, a parent that holds new values back, the owner the
// subscribe id names, and where the value text stands, measured against
// FreeType's widths of the same face.

#include "UParamTouchPadButton.h"

#include "RudevUrudev.h"
#include "UCursor.h"
#include "UFontDescriptor.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UNewWidgetInfo.h"
#include "URegion.h"
#include "UTouchPadFunctionAssistantManager.h"

#include "RunProgram.h"
#include "ReferenceImage.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiFonts.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kPbFunc = 501;
constexpr int kPbOwnerId = 0x1001300;
constexpr int kPbMsgIn = 0x2001;
constexpr int kPbMsgOut = 0x2002;
constexpr int kPbMsgWp = 0x1234;

// The owner of the parameter: answers the get-value request with its
// value, notes every request, and publishes its changes.
class PbOwner : public UObject
{
public:
    PbOwner() : UObject(nullptr, kPbOwnerId) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        asked.push_back({msg->Message, msg->WParam, msg->LParam});
        msg->Result = value;
    }
    void Change(long long to, int sub = 0, int kind = 25)
    {
        value = to;
        PublishMessage(kPbMsgOut, static_cast<short>((sub << 8) | kind), to);
    }

    long long value = 42;
    std::vector<IdRecorder::Received> asked;
};

void PbApply(UWidget& widget, const std::vector<std::pair<const char*, const char*>>& pairs)
{
    UNewWidgetInfo info;
    for (const auto& [key, value] : pairs)
        info.m_specialProperties.emplace_back(UString(key), UString(value));
    widget.ApplyWidgetInfo(info, nullptr);
}

class TouchPadParamButtonTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        // A program always has its static table; the button's function is
        // a dynamic one beside it.
        UFuncLibrary::GetInstance()->Initiate(1, m_StaticRows, m_StaticStates);
        AddItem(0);
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
        button = new UParamTouchPadButton(page, 0, 20, 30, 80, 30);
        button->Show();
        button->SetFuncId(kPbFunc);
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        owner.reset();
        TouchPadScene::TearDown();
    }

    void AddItem(unsigned char state)
    {
        UFuncItem item;
        item.SetDynFuncItem(kPbFunc, ScopedMenuFuncLibrary::ParamFunc, 0, kPbOwnerId, kPbMsgIn, kPbMsgOut, 0, kPbMsgWp,
                            UString("Gain"), state, UString(""), true, UString(""));
        UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
    }
    std::string Text() const
    {
        const char* text = button->GetParamStr();
        return text != nullptr ? text : "<null>";
    }

    ScopedMenuFuncLibrary functions;
    MenuTestParamToStr decibels{"dB "};
    std::unique_ptr<PbOwner> owner = std::make_unique<PbOwner>();
    RecordingParentWidget* page = nullptr;
    UParamTouchPadButton* button = nullptr;

private:
    UStaticFuncItem m_StaticRows[1] = {
        {900, ScopedMenuFuncLibrary::CmdFunc, 0, 0, 0, 0, 0, 0, UString("Freeze"), UString(""), true, UString("")}};
    unsigned char m_StaticStates[1] = {0};
};

// The owner is asked for the value with the item's incoming message and
// wParam (wParam word AND 0xFF00) OR 9; its change notices then keep the
// text current.
TEST_F(TouchPadParamButtonTest, OwnerAnswersAndPublishesChanges)
{
    button->SetParamToStr(&decibels);
    button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
    URegion* dirty = touchScreen->GetSysDirtyRegion();
    *dirty = URegion();
    button->InitParam();
    EXPECT_STREQ(button->GetCaption(), "Gain");
    EXPECT_EQ(button->GetInMsg(), kPbMsgIn);
    EXPECT_EQ(button->GetOutMsg(), kPbMsgOut);
    EXPECT_EQ(button->GetParamId(), kPbOwnerId);
    EXPECT_EQ(button->GetDestId(), kPbOwnerId);
    ASSERT_EQ(owner->asked.size(), 1u);
    EXPECT_EQ(owner->asked[0].message, kPbMsgIn);
    EXPECT_EQ(owner->asked[0].wParam, 0x1209);
    EXPECT_EQ(owner->asked[0].lParam, 0);
    EXPECT_EQ(Text(), "dB 42");
    EXPECT_FALSE(dirty->IsEmpty());

    owner->Change(17);
    EXPECT_EQ(Text(), "dB 17");
    // Another kind of the outgoing message is no change notice.
    owner->Change(18, 0, 24);
    EXPECT_EQ(Text(), "dB 17");
    // A parent that holds values back drops the notice.
    page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 0;
    owner->Change(19);
    EXPECT_EQ(Text(), "dB 17");
    page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
    owner->Change(-3);
    EXPECT_EQ(Text(), "dB -3");
    EXPECT_EQ(owner->asked.size(), 1u);
}

// The subscribe id names the owner: 0 (the default) names no object, so
// no value is asked for (yet the notices are heard); -20 names the item's
// destination.
TEST_F(TouchPadParamButtonTest, SubscribeIdNamesTheOwner)
{
    struct Case
    {
        const char* name;
        int subscribeId;
        size_t asked;
        const char* text;
    } const cases[] = {
        {"the default", 0, 0, "<null>"},
        {"the owner itself", kPbOwnerId, 1, "dB 42"},
        {"the item's destination", -20, 1, "dB 42"},
        {"an object that does not exist", 0x1001301, 0, "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        delete button;
        owner->asked.clear();
        button = new UParamTouchPadButton(page, 0, 20, 30, 80, 30);
        button->SetFuncId(kPbFunc);
        button->SetParamToStr(&decibels);
        button->SetSubscribeId(c.subscribeId);
        button->InitParam();
        EXPECT_EQ(owner->asked.size(), c.asked);
        EXPECT_EQ(Text(), c.text);
        owner->Change(7);
        EXPECT_EQ(Text(), "dB 7");
        owner->value = 42;
    }
}

// Without a formatter the item is read but nothing is asked for or heard;
// a notice handed over all the same is reported.
TEST_F(TouchPadParamButtonTest, WithoutAFormatterNothingIsAskedOrHeard)
{
    UFuncLibrary::GetInstance()->RemoveDynFuncitem(kPbFunc);
    AddItem(FUNC_STATE_DISABLED);
    button->SetSubscribeId(kPbOwnerId);
    button->InitParam();
    EXPECT_STREQ(button->GetCaption(), "Gain");
    EXPECT_FALSE(button->CanUsable());
    EXPECT_EQ(button->GetOutMsg(), kPbMsgOut);
    EXPECT_TRUE(owner->asked.empty());
    owner->Change(5);
    EXPECT_EQ(Text(), "<null>");

    ScopedAssertRecorder asserts;
    UMessage notice = WidgetMessages::Make(kPbMsgOut, 25, 5);
    button->HandleSyncMessage(&notice);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pParamtoStr"});
    EXPECT_EQ(Text(), "<null>");

    // An unknown function leaves the button as it is.
    button->SetFuncId(999);
    button->SetCaption("kept");
    button->InitParam();
    EXPECT_STREQ(button->GetCaption(), "kept");
}

// Only notices of the button's sub-parameter are taken.
TEST_F(TouchPadParamButtonTest, SubParameterFilter)
{
    button->SetParamToStr(&decibels);
    button->SetSubscribeId(kPbOwnerId);
    PbApply(*button, {{"sub_param_id", "3"}});
    EXPECT_EQ(button->GetSubParamId(), 3);
    EXPECT_EQ(Text(), "dB 42");
    owner->Change(10, 0);
    EXPECT_EQ(Text(), "dB 42");
    owner->Change(11, 3);
    EXPECT_EQ(Text(), "dB 11");
    owner->Change(12, 4);
    EXPECT_EQ(Text(), "dB 11");
    ScopedAssertRecorder asserts;
    PbApply(*button, {{"sub_param_id", "three"}});
    EXPECT_EQ(button->GetSubParamId(), 3);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"valid"});
}

// The refresh asks the owner again, unless the parent holds values back.
TEST_F(TouchPadParamButtonTest, RefreshAsksTheOwnerAgain)
{
    button->SetParamToStr(&decibels);
    button->SetSubscribeId(kPbOwnerId);
    button->InitParam();
    owner->value = 99;
    page->PublishMessage(UParamTouchPadButton::PUB_REFRESH, 0, 0);
    EXPECT_EQ(owner->asked.size(), 2u);
    EXPECT_EQ(Text(), "dB 99");
    page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 0;
    owner->value = 100;
    page->PublishMessage(UParamTouchPadButton::PUB_REFRESH, 0, 0);
    EXPECT_EQ(owner->asked.size(), 2u);
    EXPECT_EQ(Text(), "dB 99");
}

// A description sets the button up: the title gives the function and its
// formatter, and the parameter is set up once the description is applied.
TEST_F(TouchPadParamButtonTest, DescriptionSetsTheParameterUp)
{
    UTouchPadFunctionAssistantManager::ResetForTesting();
    UTouchPadFunctionAssistantManager* assistant = UTouchPadFunctionAssistantManager::Instance();
    assistant->SetCurrentScene("Abdomen");
    assistant->AddPossibleFunctionDesc(UFuncDesc(kPbFunc, "Gain", &decibels));
    delete button;
    button = new UParamTouchPadButton(page, 0, 20, 30, 80, 30);
    EXPECT_EQ(button->GetType(), 124);
    button->SetSubscribeId(kPbOwnerId);
    PbApply(*button, {{"func_serialize_title", "Gain"}, {"ui_style", "app_zone_a"}});
    EXPECT_EQ(button->GetFuncId(), kPbFunc);
    EXPECT_EQ(button->GetParamToStr(), &decibels);
    EXPECT_EQ(Text(), "dB 42");
    EXPECT_EQ(button->GetType(), 124);
    UTouchPadFunctionAssistantManager::ResetForTesting();
}

// The value text is centred by its width in the button's font, which
// FreeType measures the same in Python; a text wider than the button
// starts left of it, and no text stands at (0, 0).
TEST_F(TouchPadParamButtonTest, ValueTextPositionByTheFontsWidths)
{
    ScopedGuiFonts fonts;
    UFontDescriptor font;
    ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Sans(12), &font));
    button->SetTextFont(&font);
    EXPECT_EQ(button->GetParamStrPosi(), UPoint(0, 0));

    class PbPlainText : public UParamToStr
    {
    public:
        char* Execute(long long value) const override
        {
            static const char* const kTexts[] = {"dB 42", "Gain", "A much wider value text"};
            const std::string text = kTexts[value];
            char* out = new char[text.size() + 1];
            text.copy(out, text.size());
            out[text.size()] = '\0';
            return out;
        }
    } plain;
    button->SetParamToStr(&plain);
    const std::vector<std::string> texts = {"dB 42", "Gain", "A much wider value text"};
    std::vector<std::string> args = {"/usr/bin/python3", GuiFixture("imebar/text_widths.py"),
                                     std::string(ScopedGuiFonts::kFolder) + "DejaVuSans.ttf", "12",
                                     std::to_string(RudevUrudev::GetDisplayHorizontalDPI())};
    args.insert(args.end(), texts.begin(), texts.end());
    std::string output;
    ASSERT_EQ(RunProgram(args, output), 0);
    std::istringstream widths(output);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(texts[i]);
        int width = 0;
        ASSERT_TRUE(widths >> width);
        button->SetParamStr(static_cast<long long>(i));
        const UPoint at = button->GetParamStrPosi();
        EXPECT_EQ(at.GetX(), (80 - width) / 2);
        EXPECT_EQ(at.GetY(), button->GetTextLeftMargin() + 1 + (30 - 3) / 2);
    }
    EXPECT_LT(button->GetParamStrPosi().GetX(), 0);
}

// The left half of the button, as the cursor stands.
TEST_F(TouchPadParamButtonTest, CursorOnTheLeftHalf)
{
    struct Case
    {
        short x, y;
        bool left;
    } const cases[] = {
        {20, 30, true}, {59, 59, true}, {60, 40, false}, {19, 40, false}, {30, 29, false}, {30, 60, false},
    };
    UCursor* cursor = button->GetCursor();
    ASSERT_NE(cursor, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        cursor->SetPosi(c.x, c.y);
        EXPECT_EQ(button->IsPressButtonLeft(), c.left);
    }
}
} // namespace
