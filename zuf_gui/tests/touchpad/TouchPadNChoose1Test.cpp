// The N-choose-1 button against a fake owner of its parameter: the value
// and value-index lists in 32 and 64 bits (and no list), the list's height
// and highlighted row, the switch row of the sub function, the auto-close
// on the stepped clock, and what closes or reopens the list.

#include "UNChoose1Button.h"

#include "UColorMultChangableWidget.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UListCellSwitch.h"
#include "UListItem.h"
#include "UNewWidgetInfo.h"
#include "UTouchpadPopupListView.h"
#include "USelectableBtnTimer.h"

#include "ScopedAssertRecorder.h"
#include "ScopedMenuFuncLibrary.h"
#include "UiQueueReader.h"
#include "TouchPadTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int kNcFunc = 601;
constexpr int kNcSubFunc = 602;
constexpr int kNcOwnerId = 0x1001310;
constexpr int kNcMsgIn = 0x2011;
constexpr int kNcMsgOut = 0x2012;
constexpr int kNcMsgWp = 0x1234;
constexpr int kNcRow = 20;

// The owner of the parameter: answers the value (9), the value list (18)
// and the value-index list (46), in 64 bits when wide is set; no list when
// answerLists is off.
class NcOwner : public UObject
{
public:
    NcOwner() : UObject(nullptr, kNcOwnerId) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        asked.push_back({msg->Message, msg->WParam, msg->LParam});
        const int code = msg->WParam & 0xFF;
        if (code == 9)
        {
            msg->Result = value;
            return;
        }
        if (code != UNChoose1Button::kValueList && code != UNChoose1Button::kValueIndexList)
            return;
        if (!answerLists)
        {
            msg->Result = 0;
            return;
        }
        const std::vector<int64_t>& list = code == UNChoose1Button::kValueList ? values : indexes;
        if (wide)
        {
            *reinterpret_cast<bool*>(static_cast<intptr_t>(msg->LParam)) = true;
            m_Wide.assign(1, static_cast<int64_t>(list.size()));
            m_Wide.insert(m_Wide.end(), list.begin(), list.end());
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_Wide.data()));
        }
        else
        {
            m_Narrow.assign(1, static_cast<int32_t>(list.size()));
            for (int64_t v : list)
                m_Narrow.push_back(static_cast<int32_t>(v));
            msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(m_Narrow.data()));
        }
    }

    long long value = 20;
    std::vector<int64_t> values{10, 20, 30};
    std::vector<int64_t> indexes{0, 1, 2};
    bool wide = false;
    bool answerLists = true;
    std::vector<IdRecorder::Received> asked;

private:
    std::vector<int64_t> m_Wide;
    std::vector<int32_t> m_Narrow;
};

UChildMessage NcMail(int message, long long lParam)
{
    UChildMessage mail{};
    mail.Message = message;
    mail.LParam = lParam;
    return mail;
}
} // namespace

class TouchPadNChoose1Test : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        keys.Set("TouchpadPopupListItemHeight", std::to_string(kNcRow).c_str());
        UFuncLibrary::GetInstance()->Initiate(1, m_StaticRows, m_StaticStates);
        for (int func : {kNcFunc, kNcSubFunc})
        {
            UFuncItem item;
            item.SetDynFuncItem(func, ScopedMenuFuncLibrary::ParamFunc, 0, kNcOwnerId, kNcMsgIn, kNcMsgOut, 0,
                                kNcMsgWp, UString(func == kNcFunc ? "Mode" : "Auto"), 0, UString(""), true,
                                UString(""));
            UFuncLibrary::GetInstance()->InsertDynFuncitem(item);
        }
        page = new RecordingParentWidget(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
        button = new UNChoose1Button(page, 0, 20, 10, 160, 80);
        button->Show();
        button->SetFuncId(kNcFunc);
        button->SetParamToStr(&modes);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->InitParam();
        UiQueueReader::Take();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        owner.reset();
        TouchPadScene::TearDown();
    }
    static std::vector<std::string> Rows(UTouchpadPopupListView* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
        {
            const char* text = list->GetString(0, i);
            out.push_back(text != nullptr ? text : "<null>");
        }
        return out;
    }
    void Publish(long long value, int kind = 25)
    {
        owner->value = value;
        owner->PublishMessage(kNcMsgOut, static_cast<short>(kind), value);
    }

    touchtest::ScopedTouchScrollFactory scrollParts;
    ScopedMenuFuncLibrary functions;
    MenuTestParamToStr modes{"M"};
    std::unique_ptr<NcOwner> owner = std::make_unique<NcOwner>();
    RecordingParentWidget* page = nullptr;
    UNChoose1Button* button = nullptr;

private:
    UStaticFuncItem m_StaticRows[1] = {
        {900, ScopedMenuFuncLibrary::CmdFunc, 0, 0, 0, 0, 0, 0, UString("Freeze"), UString(""), true, UString("")}};
    unsigned char m_StaticStates[1] = {0};
};

// The lists come in 32 or 64 bits as the owner says; no answer gives no
// values.
TEST_F(TouchPadNChoose1Test, TheOwnerAnswersInThirtyTwoOrSixtyFourBits)
{
    EXPECT_EQ((std::vector<int64_t>{10, 20, 30}), button->GetValues());
    EXPECT_STREQ("M20", button->GetParamStr());
    bool askedForList = false;
    for (const auto& r : owner->asked)
        if (r.message == kNcMsgIn && static_cast<unsigned short>(r.wParam) == ((kNcMsgWp << 8 | 18) & 0xFFFF))
            askedForList = true;
    EXPECT_TRUE(askedForList) << "wParam (word << 8) | 18";

    owner->wide = true;
    owner->values = {INT64_C(5000000000), -7};
    button->RefreshParamItem();
    EXPECT_EQ((std::vector<int64_t>{INT64_C(5000000000), -7}), button->GetValues());
    EXPECT_TRUE(button->GetValueIndexes().empty()) << "the value indexes only when asked for";

    owner->wide = false;
    owner->values = {-3, 4};
    button->RefreshParamItem();
    EXPECT_EQ((std::vector<int64_t>{-3, 4}), button->GetValues()) << "sign-extended";

    owner->answerLists = false;
    button->RefreshParamItem();
    EXPECT_TRUE(button->GetValues().empty()) << "no list, no values";
    button->OpenContainer();
    ASSERT_TRUE(button->GetContainerOpen());
    EXPECT_EQ(2, button->GetList()->GetHeight()) << "h x 0 + 2";
    EXPECT_EQ(nullptr, button->GetList()->GetCurHeightLightItem());
}

// h x N + 2; five rows when that reaches the panel's height; the row of the
// shown text highlighted.
TEST_F(TouchPadNChoose1Test, TheListIsAsHighAsItsRowsAndMarksTheShownValue)
{
    button->OpenContainer();
    UTouchpadPopupListView* list = button->GetList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(kNcRow * 3 + 2, list->GetHeight());
    EXPECT_EQ((std::vector<std::string>{"M10", "M20", "M30"}), Rows(list));
    EXPECT_EQ(1, button->GetSelectedRow());
    EXPECT_EQ(list->GetItem(1), list->GetCurHeightLightItem());
    EXPECT_TRUE(list->IsVisible());
    EXPECT_TRUE(button->GetCloseTimer()->BeRegistered());
    button->CloseContainer();
    EXPECT_FALSE(button->GetContainerOpen());

    owner->values = {1, 2, 3, 4, 5, 6};
    button->OpenContainer();
    EXPECT_EQ(kNcRow * 5 + 2, button->GetList()->GetHeight()) << "6 x 20 + 2 reaches the panel's 120";
    EXPECT_EQ(6, button->GetList()->GetCount());
    EXPECT_EQ(nullptr, button->GetList()->GetCurHeightLightItem()) << "no row shows M20";
}

// The switch row stands first, reads the sub function's state, queues
// (sub function, 2, 0) and keeps the list open.
TEST_F(TouchPadNChoose1Test, TheSwitchRowKeepsTheListOpen)
{
    button->SetSubFuncId(kNcSubFunc);
    owner->value = 1;
    button->OpenContainer();
    UTouchpadPopupListView* list = button->GetList();
    ASSERT_NE(nullptr, button->GetExtraRow());
    EXPECT_EQ(kNcRow * 4 + 2, list->GetHeight());
    auto* cell = dynamic_cast<UListCellSwitch*>(button->GetExtraRow()->GetCell(0));
    ASSERT_NE(nullptr, cell);
    EXPECT_STREQ("Auto", cell->GetText()) << "the sub function's name without a sub caption";
    EXPECT_TRUE(cell->IsSwitchOn());
    EXPECT_EQ(2, button->GetSelectedRow()) << "the switch row pushes the shown M20 to row 2";

    UChildMessage chooseSwitch = NcMail(UNChoose1Button::MAIL_ROW_CHOSEN, 0);
    button->HandleChildMessage(&chooseSwitch);
    EXPECT_TRUE(button->GetContainerOpen());
    EXPECT_EQ((std::vector<UStandardUi>{{kNcSubFunc, 2, 0}}), UiQueueReader::Take());

    UChildMessage chooseThird = NcMail(UNChoose1Button::MAIL_ROW_CHOSEN, 3);
    button->HandleChildMessage(&chooseThird);
    EXPECT_FALSE(button->GetContainerOpen());
    EXPECT_EQ((std::vector<UStandardUi>{{kNcFunc, 5, 30}}), UiQueueReader::Take());
    EXPECT_STREQ("M30", button->GetParamStr());
    EXPECT_STREQ("M30", button->GetParamPanel()->GetCaption());
}

// 4 s after the last touch the list closes; a touch on the list starts the
// time again.
TEST_F(TouchPadNChoose1Test, TheListClosesFourSecondsAfterTheLastTouch)
{
    button->OpenContainer();
    Ticks(60);
    ASSERT_TRUE(button->GetContainerOpen()) << "3 s";
    UChildMessage touched = NcMail(UNChoose1Button::MAIL_LIST_TOUCHED,
                                   static_cast<long long>(reinterpret_cast<intptr_t>(button->GetList())));
    button->HandleChildMessage(&touched);
    Ticks(60);
    EXPECT_TRUE(button->GetContainerOpen()) << "3 s after the touch";
    Ticks(21);
    EXPECT_FALSE(button->GetContainerOpen()) << "4 s after the touch";
}

// A click elsewhere, MoveBy and Hide close the list; a click on the button
// or its list does not.
TEST_F(TouchPadNChoose1Test, AClickElsewhereMovingOrHidingCloses)
{
    UObject elsewhere(nullptr, 0);
    button->OpenContainer();
    button->PublishMessage(UNChoose1Button::MSG_ANY_CLICK, 0, 0);
    EXPECT_TRUE(button->GetContainerOpen()) << "the button's own click";
    button->GetList()->PublishMessage(UNChoose1Button::MSG_ANY_CLICK, 0, 0);
    EXPECT_TRUE(button->GetContainerOpen()) << "a click on the list";
    elsewhere.PublishMessage(UNChoose1Button::MSG_ANY_CLICK, 0, 0);
    EXPECT_FALSE(button->GetContainerOpen());

    button->OpenContainer();
    button->MoveBy(UPoint(2, 0));
    EXPECT_FALSE(button->GetContainerOpen());
    button->OpenContainer();
    button->Hide();
    EXPECT_FALSE(button->GetContainerOpen());
    EXPECT_FALSE(button->GetCanBeVisible());
    button->Show();
    EXPECT_TRUE(button->GetCanBeVisible());
}

// With ask value index on, the k-th value index is queued while the panel
// shows the k-th value; an index list shorter than the values stands in
// only where it has an entry.
TEST_F(TouchPadNChoose1Test, AskValueIndexQueuesTheIndex)
{
    UNewWidgetInfo info;
    info.m_specialProperties.emplace_back(UString("is_ask_val_index"), UString("yes"));
    button->ApplyWidgetInfo(info, nullptr);
    ASSERT_TRUE(button->IsAskValueIndex());
    owner->indexes = {100, 101};
    button->RefreshParamItem();
    EXPECT_EQ((std::vector<int64_t>{100, 101}), button->GetValueIndexes());
    UiQueueReader::Take();
    button->SetSelectItem(1);
    EXPECT_EQ((std::vector<UStandardUi>{{kNcFunc, 5, 101}}), UiQueueReader::Take());
    EXPECT_STREQ("M20", button->GetParamPanel()->GetCaption());
    button->SetSelectItem(2);
    EXPECT_EQ((std::vector<UStandardUi>{{kNcFunc, 5, 30}}), UiQueueReader::Take()) << "no index for the third";
    button->SetSelectItem(3);
    button->SetSelectItem(-1);
    EXPECT_TRUE(UiQueueReader::Take().empty()) << "rows outside the values do nothing";
}

// A select message for the button's function chooses; for another one
// nothing happens. A change notice sets the text and reopens an open list.
TEST_F(TouchPadNChoose1Test, SelectMessagesAndChangeNotices)
{
    UMessage other = MakeMessage(nullptr, 0, UNChoose1Button::MSG_SELECT, 0, kNcSubFunc);
    button->HandleSyncMessage(&other);
    EXPECT_TRUE(UiQueueReader::Take().empty());
    UMessage mine = MakeMessage(nullptr, 0, UNChoose1Button::MSG_SELECT, 2, kNcFunc);
    button->HandleSyncMessage(&mine);
    EXPECT_EQ((std::vector<UStandardUi>{{kNcFunc, 5, 30}}), UiQueueReader::Take());

    button->OpenContainer();
    EXPECT_EQ(2, button->GetSelectedRow()) << "M30 is shown";
    Publish(10);
    EXPECT_STREQ("M10", button->GetParamStr());
    ASSERT_TRUE(button->GetContainerOpen()) << "reopened";
    EXPECT_EQ(0, button->GetSelectedRow());
    EXPECT_EQ(button->GetList()->GetItem(0), button->GetList()->GetCurHeightLightItem());
    Publish(20, 3);
    EXPECT_STREQ("M10", button->GetParamStr()) << "another kind of notice is dropped";
}

// A formatter that makes no text leaves an empty row that never matches.
TEST_F(TouchPadNChoose1Test, AValueWithoutTextGivesAnEmptyRow)
{
    button->SetParamToStr(nullptr);
    ScopedAssertRecorder asserts;
    button->OpenContainer();
    EXPECT_EQ((std::vector<std::string>{"", "", ""}), Rows(button->GetList()));
    EXPECT_EQ(nullptr, button->GetList()->GetCurHeightLightItem());
    const std::vector<std::string>& reported = asserts.Reported();
    EXPECT_EQ(3, std::count(reported.begin(), reported.end(), std::string("para_str != NULL")));
}
