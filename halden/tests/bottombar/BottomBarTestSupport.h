#pragma once

// Support for the tests of the bottom-bar buttons: the touch-panel scene
// with a page that lets values show, the function library with parameter
// functions whose owners are fake owners, the highlight time, time ticks
// published by hand, presses at points of a button and the events of the
// first UI queue.

#include "FakeParamOwner.h"
#include "ScopedGuiFonts.h"
#include "ScopedMenuFuncLibrary.h"
#include "TouchPadTestSupport.h"
#include "UiEvents.h"
#include "UiQueueReader.h"

#include "UGeneralImgIndicatorTouchPadBottomPopButton.h"

#include "UMessage.h"
#include "UParamTouchPadButton.h"
#include "UPublishManager.h"
#include "UStringArray.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bottomtest
{
constexpr int kOwnerId = 0x1001420;
constexpr int kMsgIn = 0x2301;
constexpr int kMsgOut = 0x2302;
constexpr int kFunc = 91;
constexpr int kSubOwnerId = 0x1001421;
constexpr int kSubMsgIn = 0x2311;
constexpr int kSubMsgOut = 0x2312;
constexpr int kSubFunc = 92;
constexpr int kTick = 0x1000002;
constexpr int kHighlightUnits = 50;

// How often the object stands among the subscribers of the message.
inline int SubscriptionCount(int message, const UObject* object)
{
    UPublishManager::SubscriberList* list = UPublishManager::FindSlot(message);
    int count = 0;
    if (list != nullptr)
        list->SafeForEach([&](UObject* o) {
            count += o == object ? 1 : 0;
            return false;
        });
    return count;
}

// The fake owner that also answers the pop-up buttons' questions: code 9
// with lParam 1 the address of the value texts and the visible rows,
// lParam 2 the current index.
class BottomParamOwner : public FakeParamOwner
{
public:
    using TextRecord = UGeneralImgIndicatorTouchPadBottomPopButton::ValueTexts;

    using FakeParamOwner::FakeParamOwner;

    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == m_MsgIn && (msg->WParam & 0xFF) == CodeValue && msg->LParam != 0)
        {
            m_Queries.push_back({0, CodeValue});
            if (msg->LParam == 1)
                msg->Result = textsNull ? 0 : static_cast<long long>(reinterpret_cast<intptr_t>(&record));
            else if (msg->LParam == 2)
                msg->Result = index;
            return;
        }
        // The list request also writes the current value where lParam points.
        if (msg->Message == m_MsgIn && (msg->WParam & 0xFF) == CodeValues && msg->LParam != 0)
            *reinterpret_cast<int32_t*>(static_cast<intptr_t>(msg->LParam)) = static_cast<int32_t>(m_Value);
        FakeParamOwner::HandleSyncMessage(msg);
    }
    // The codes asked, without forgetting them.
    int CountOf(int code) const
    {
        int n = 0;
        for (const Query& q : m_Queries)
            n += q.code == code ? 1 : 0;
        return n;
    }

    TextRecord record{UStringArray(), 3};
    bool textsNull = false;
    long long index = 0;
};

class BottomBarTest : public touchtest::TouchPadScene
{
protected:
    void SetUp() override
    {
        TouchPadScene::SetUp();
        functions.UseStaticTable();
        for (const char* group : {"TouchPadBottomButton", "NewTouchPadBottomButton", "NewTouchPadBottomButtonSubText",
                                  "ImgIndicatorSwitch", "TouchPadButton", "TouchPadProgressUnit"})
            UUIFontGroup::Instance()->AddGroup(group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        keys.Set("MULTIBUTTON_HEIGHTLIGHT_TIME", std::to_string(kHighlightUnits).c_str());
        page = new touchtest::TouchPadTestPage(TouchAppLayer(), 0, 0, 0, 200, 120);
        page->m_Answers[UParamTouchPadButton::REQ_CAN_SHOW_VALUE] = 1;
        page->Show();
        owner = std::make_unique<BottomParamOwner>(kOwnerId, kMsgIn, kMsgOut);
        subOwner = std::make_unique<BottomParamOwner>(kSubOwnerId, kSubMsgIn, kSubMsgOut);
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        subOwner.reset();
        owner.reset();
        UUIFontGroup::ResetForTesting();
        TouchPadScene::TearDown();
    }

    void AddFunc(int funcId, const char* caption, int ownerId, int msgIn, int msgOut, unsigned char state = 0)
    {
        functions.AddOwned(funcId, ScopedMenuFuncLibrary::ParamFunc, caption, ownerId, msgIn, msgOut, state);
    }
    void AddMainFunc(unsigned char state = 0) { AddFunc(kFunc, "Gain", kOwnerId, kMsgIn, kMsgOut, state); }
    void AddSubFunc(int msgOut = kSubMsgOut) { AddFunc(kSubFunc, "Auto", kSubOwnerId, kSubMsgIn, msgOut); }

    // A shown button of the kind on the function, asking the function's
    // owner, with the formatter (none when null).
    template <class B, class... Extra> B* Made(int funcId, UParamToStr* format, short w, short h, Extra... extra)
    {
        auto* button = new B(page, 0, 0, 10, w, h, extra...);
        button->SetFuncId(funcId);
        button->SetParamToStr(format);
        button->SetSubscribeId(UParamTouchPadButton::kOwnerIsDestination);
        button->Show();
        return button;
    }
    // Time ticks of the given 10-ms units, published as the loop does.
    void TimeTicks(int count, int units)
    {
        for (int i = 0; i < count; ++i)
            ticker.PublishMessage(kTick, 0, units);
    }
    void Publish(int message, short wParam, long long lParam) { ticker.PublishMessage(message, wParam, lParam); }
    // A press at a point relative to the button, the cursor there.
    void PressAt(UTouchPadButton* button, int x, int y)
    {
        const short sx = static_cast<short>(button->GetPosi()->GetX() + x);
        const short sy = static_cast<short>(button->GetPosi()->GetY() + y);
        touchScreen->GetCursor()->SetPosi(sx, sy);
        UMessage down = WidgetMessages::Mouse(0x1001035, sx, sy);
        button->MouseLBDown(&down);
    }

    ScopedGuiFonts fonts;
    UObject ticker{nullptr, 0};
    ScopedMenuFuncLibrary functions;
    UiQueueReader queue;
    MenuTestParamToStr format{"v"};
    MenuTestParamToStr subFormat{"s"};
    std::unique_ptr<BottomParamOwner> owner;
    std::unique_ptr<BottomParamOwner> subOwner;
    touchtest::TouchPadTestPage* page = nullptr;
};
} // namespace bottomtest
