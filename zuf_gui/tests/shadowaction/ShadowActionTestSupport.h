#pragma once

// The scene of the shadow's tests: the menu widgets' scene (main screen,
// loop on a stepped clock, menu keys and creators) with the touch panel's
// screen beside it, whose layer 6 takes the shadow; the shadow's creators;
// recorders at the soft keys' bookkeeping ids (0x100103A, 0x100103B), the
// page switcher (0x1001045) and the system menu (0x1001029); an assistant
// over shadow data the tests make; widget descriptions that note what they
// make. Every process-wide piece of the shadow is put back after.

#include "MenuWidgetTestSupport.h"
#include "TouchPadTestSupport.h"

#include "IdRecorder.h"
#include "MenuResManagerStub.h"
#include "ScopedShadowCreators.h"
#include "ScrollableSysMenuKeys.h"

#include "UAbstractTouchPadShadowActionAssistant.h"
#include "UCascadingShadowData.h"
#include "UIntChecker.h"
#include "UMultiButtonPackageSpec.h"
#include "UTouchPadShadowActionManager.h"
#include "UTouchPadShadowBottomPanel.h"
#include "UTouchPadShadowPanel.h"
#include "UUltraCtrlFactory4Img.h"
#include "UWidget.h"
#include "UWidgetInfo.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace shadowtest
{
// A widget description that makes a plain 50 x 50 widget and notes it.
class TestWidgetInfo : public UWidgetInfo
{
public:
    UWidgetInfo* Clone() const override { return new TestWidgetInfo(*this); }
    UWidget* Create(UGraphObject* parent) override
    {
        auto* widget = new UWidget(parent, -1, 0, 0, 50, 50);
        Made().push_back(widget);
        return widget;
    }
    std::string GetId() const override { return "test"; }
    int GetX() const override { return 0; }
    int GetY() const override { return 0; }
    int GetWidth() const override { return 50; }
    int GetHeight() const override { return 50; }

    // What every description made, in order, since the scene began.
    static std::vector<UWidget*>& Made()
    {
        static std::vector<UWidget*> made;
        return made;
    }
};

// The program's assistant: hands out the data the test gives it.
class TestAssistant : public UAbstractTouchPadShadowActionAssistant
{
public:
    UCascadingShadowData* GetShadowData() override { return m_pData.get(); }
    UAbstractTouchPadShadowActionAssistant* Clone() const override
    {
        auto* copy = new TestAssistant;
        copy->Reset(m_pData != nullptr ? m_pData->Clone() : nullptr);
        return copy;
    }
    void Reset(UCascadingShadowData* data) { m_pData.reset(data); }
    UCascadingShadowData* Data() const { return m_pData.get(); }

private:
    std::unique_ptr<UCascadingShadowData> m_pData;
};

// Stands at 0x100103A: answers whether a soft key has nothing to show (1
// for the functions listed) and notes the slots emptied.
class SoftKeyRecorder : public UObject
{
public:
    SoftKeyRecorder() : UObject(nullptr, UTouchPadShadowBottomPanel::Id_SoftKeyRecorder) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        received.push_back({msg->Message, msg->WParam, msg->LParam});
        if (msg->Message == UTouchPadShadowBottomPanel::MSG_IS_SOFT_KEY_EMPTY)
            msg->Result = emptyFunctions.count(static_cast<int>(msg->LParam)) != 0 ? 1 : 0;
    }
    std::vector<long long> Of(int message) const
    {
        std::vector<long long> out;
        for (const IdRecorder::Received& r : received)
            if (r.message == message)
                out.push_back(r.lParam);
        return out;
    }
    std::vector<long long> Asked() const { return Of(UTouchPadShadowBottomPanel::MSG_IS_SOFT_KEY_EMPTY); }
    std::vector<long long> Emptied() const { return Of(UTouchPadShadowBottomPanel::MSG_SLOT_EMPTIED); }
    void Forget() { received.clear(); }

    std::set<int> emptyFunctions;
    std::vector<IdRecorder::Received> received;
};

// Stands at 0x100103B: notes the slots filled (with the function of the
// spec handed over, read during the call) and the clears.
class MultiButtonRecorder : public UObject
{
public:
    MultiButtonRecorder() : UObject(nullptr, UTouchPadShadowBottomPanel::Id_MultiButtonMng) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UTouchPadShadowBottomPanel::MSG_SLOT_FILLED)
        {
            slots.push_back(msg->WParam);
            const auto* spec = reinterpret_cast<const UMultiButtonSpec*>(static_cast<intptr_t>(msg->LParam));
            functions.push_back(spec != nullptr ? spec->GetFuncId() : -1);
        }
        else if (msg->Message == UTouchPadShadowBottomPanel::MSG_ALL_SLOTS_CLEARED)
        {
            ++clears;
        }
    }
    std::vector<short> FilledSlots() const { return slots; }
    void Forget()
    {
        slots.clear();
        functions.clear();
        clears = 0;
    }

    std::vector<short> slots;
    std::vector<int> functions;
    int clears = 0;
};

class ShadowScene : public MenuWidgetTest
{
protected:
    static constexpr short kTouchW = 800, kTouchH = 480;

    void SetUp() override
    {
        MenuWidgetTest::SetUp();
        SetScrollableSysMenuKeys(m_Keys);
        m_Keys.Set("TOUCHPAD_SHADOW_SOFTKEY_PANEL_STARTX", "0");
        m_Keys.Set("TOUCHPAD_SHADOW_SOFTKEY_PANEL_STARTY", "400");
        m_Keys.Set("TOUCHPAD_SHADOW_SOFTKEY_PANEL_WIDTH", "800");
        m_Keys.Set("TOUCHPAD_SHADOW_SOFTKEY_PANEL_HEIGHT", "80");
        m_pMenuManager = std::make_unique<MenuResManagerStub>();
        m_pSavedTouchFactory = RudevUrudev::GetTouchpadCtrlFactory();
        RudevUrudev::SetTouchpadCtrlFactory(UUltraCtrlFactory4Img::Instance());
        m_pCreators = std::make_unique<ScopedShadowCreators>();
        TestWidgetInfo::Made().clear();
        touchScreen = std::make_unique<touchtest::TouchPadTestScreen>(touchtest::TouchPadTestScreen::SecondScreen,
                                                                      kTouchW, kTouchH);
    }
    void TearDown() override
    {
        ResetShadow();
        touchScreen.reset();
        TestWidgetInfo::Made().clear();
        m_pCreators.reset();
        RudevUrudev::SetTouchpadCtrlFactory(m_pSavedTouchFactory);
        MenuWidgetTest::TearDown();
        m_pMenuManager.reset();
    }

    // The reset points of the shadow's process-wide state.
    static void ResetShadow()
    {
        UTouchPadShadowActionManager::ResetForTesting();
        UTouchPadShadowBottomPanel::ResetForTesting();
        UTouchPadShadowPanel::ResetForTesting();
    }

    UGraphObject* ShadowLayer() { return touchScreen->GetLayer(static_cast<ScreenLayerType>(6)); }

    // Shadow data (the caller's) over a menu whose title holds entries of
    // the ids with the navigation entry of currentIndex current (none for
    // -1), appWidgets widget descriptions and soft keys of the functions.
    UCascadingShadowData* ShadowData(std::initializer_list<int64_t> titleEntries, int currentIndex,
                                     int appWidgets, std::initializer_list<int> softKeys, bool sync = false)
    {
        auto* title = new UTitleData("Title");
        title->ResetChild(Entries(titleEntries));
        title->ResetNaviItems(Entries({50, 51, 52}));
        title->SetFuncDel(&m_Del);
        if (currentIndex >= 0)
            title->InitCurModeToPointNavigationItems(currentIndex);
        UCascadingMenuData* menu = Data(Entries({1, 2, 3}));
        menu->SetHeaderSpec(title);
        std::unique_ptr<UMultiButtonPackageSpec> bottom;
        if (softKeys.size() != 0)
        {
            bottom = std::make_unique<UMultiButtonPackageSpec>();
            for (int f : softKeys)
                bottom->Append(new UMultiButtonSpec(f));
        }
        auto* data = new UCascadingShadowData(menu, bottom.get(), sync);
        std::vector<UWidgetInfo*> infos;
        for (int i = 0; i < appWidgets; ++i)
            infos.push_back(new TestWidgetInfo);
        data->SetTopAppSepcs(infos);
        for (UWidgetInfo* info : infos)
            delete info;
        return data;
    }
    static std::vector<int64_t> TitleEntryIds(const UCascadingShadowData* data)
    {
        std::vector<int64_t> ids;
        UElemPackagetData* package = data->GetData()->GetHeaderSpec()->GetChildPks();
        for (int i = 0; i < package->GetChildCount(); ++i)
            ids.push_back(dynamic_cast<UElemData*>(package->GetChildAt(i))->GetItemId());
        return ids;
    }

    // A graphic object's rectangle within its parent.
    static int RelativeX(UGraphObject* object)
    {
        auto* parent = dynamic_cast<UGraphObject*>(object->Parent());
        return object->GetPosi()->GetX() - (parent != nullptr ? parent->GetPosi()->GetX() : 0);
    }
    static int RelativeY(UGraphObject* object)
    {
        auto* parent = dynamic_cast<UGraphObject*>(object->Parent());
        return object->GetPosi()->GetY() - (parent != nullptr ? parent->GetPosi()->GetY() : 0);
    }
    static URect Rect(UGraphObject* object)
    {
        const int x = RelativeX(object), y = RelativeY(object);
        return URect(x, y, x + object->GetWidth(), y + object->GetHeight());
    }

    void Publish(int message, short wParam = 0, long long lParam = 0)
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(message, wParam, lParam);
    }
    // Steps the loop's clock by the microseconds, running what falls due.
    void Advance(int microseconds) { animtest::StepTicks(m_Loop.Clock(), 1, microseconds); }

    std::unique_ptr<MenuResManagerStub> m_pMenuManager;
    UCtrlAbstractFactory* m_pSavedTouchFactory = nullptr;
    std::unique_ptr<ScopedShadowCreators> m_pCreators;
    std::unique_ptr<touchtest::TouchPadTestScreen> touchScreen;
    TestAssistant assistant;
    SoftKeyRecorder softKeys;
    MultiButtonRecorder buttons;
    IdRecorder pageSwitcher{UTouchPadShadowActionManager::Id_PageSwitchMng};
    IdRecorder sysMenu{UTouchPadShadowPanel::Id_SysMenu, -1};
};
} // namespace shadowtest
