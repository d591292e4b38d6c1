/*
 * Sets up and tears down the surroundings in which widgets with scroll bars, sliders and dividers
 * are tested. SetUp shows a screen under a host, attaches a mouse resource manager to it,
 * registers UI delegates by number and swaps the global control factories; TearDown undoes this,
 * starting with the manager. Tests hang their widgets below m_pParent and then read what it
 * recorded. Pass moves the clock and runs pending interrupts, while Deliver and Values hand over
 * queued mail.
 */
#pragma once

// A shown screen with the real mouse resource manager, a recording parent,
// the skin's delegates of the bar parts and the dialog control factory, and
// layout keys that the tests set and that are put back after each test.

#include "CommonTimerTestAccess.h"
#include "RudevUrudev.h"
#include "ResUserInfo.h"
#include "UClickNodeTUIDel.h"
#include "UCursor.h"
#include "UIconLib.h"
#include "UIntChecker.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UMouseResManager.h"
#include "UScrollBar.h"
#include "UScrollBarUIDel.h"
#include "USlideBlockUIDel.h"
#include "USlideMovingState.h"
#include "UUIManager.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Touchpad.h"

#include "../basiccontrol/BasicControlSupport.h"
#include "ScopedLayoutKeys.h"
#include "SteppedClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The main screen under a host; its own hold of the mouse is the free,
// weakest one, as a screen's is.
class ScrollTestScreen : public TestMainScreen
{
public:
    ScrollTestScreen(UObject* host) : TestMainScreen(640, 480, host) {}
    ~ScrollTestScreen() override
    {
        // The applicant was built with this screen as its object, so it goes here, before the base
        // class destructor runs.
        delete m_pApp;
        m_pApp = nullptr;
    }
    void CaptureMouse() override
    {
        // Made on the first capture and kept, so further captures go through the same applicant.
        if (m_pApp == nullptr)
            m_pApp = new UMouseResApplicant(this, UMouseResManager::Id_MainMouseResManager);
        m_pApp->CaptureMouseRes(true, true, PRIORITY_LOWEST, true, nullptr, false, nullptr, 0, nullptr);
    }

private:
    UMouseResApplicant* m_pApp = nullptr;
};

class ScrollTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The timers hold a pointer to a member of this fixture; TearDown hands them nullptr
        // before the clock is destroyed.
        UCommonTimerTestAccess::Initialize(&m_Clock);
        UIntChecker::Reset();
        UIconLib::Instance()->ResetForTesting();
        m_pScreen = std::make_unique<ScrollTestScreen>(&m_Host);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        // The manager gets a raw pointer to the screen, so it is built after the screen and
        // destroyed before it. The capture below comes after it because the applicant looks for a
        // manager by this id.
        m_pManager = std::make_unique<UMouseResManager>(nullptr, m_pScreen.get(),
                                                        UMouseResManager::Id_MainMouseResManager);
        m_pScreen->CaptureMouse();
        UUIManager* ui = UUIManager::Instance();
        ui->ResetForTesting();
        ui->RegisterUIDelegate(53, new UScrollBarUIDel(Vertical));
        ui->RegisterUIDelegate(54, new UScrollBarUIDel(Horizontal));
        ui->RegisterUIDelegate(96, new UScrollBarUIDel(Vertical));
        ui->RegisterUIDelegate(97, new UScrollBarUIDel(Horizontal));
        ui->RegisterUIDelegate(62, new USlideBlockUIDel);
        ui->RegisterUIDelegate(98, new USlideBlockUIDel);
        ui->RegisterUIDelegate(63, new UClickNodeTUIDel);
        // The factories are global. They are read before being replaced; in the other order
        // TearDown would put the test's own factories back.
        m_pSavedDlg = RudevUrudev::GetDlgCtrlFactory();
        m_pSavedTouch = RudevUrudev::GetTouchpadCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(UUltraCtrlFactory4Dlg::Instance());
        RudevUrudev::SetTouchpadCtrlFactory(UUltraCtrlFactory4Touchpad::Instance());
        m_Keys.Set("ScrollBar_Enable_Mouse_Slide_Block", "1");
        m_Keys.Set("SlideBlockMargin", "3");
        m_Keys.Set("ScrollBarClickNodeTSize", "12");
        m_Keys.Set("ScrollBarClickNodeTInterval", "2");
        m_Keys.Set("ScrollBar_BlockMargin", "1");
        m_Keys.Set("ScrollBarClickedCountLimit", "3");
        m_Keys.Set("ScrollBarSize", "14");
        m_Keys.Set("ScrollBarCapExist", "0");
        m_Keys.Set("ScrollBarOnePairBtnSizeLimit", "1000");
        m_Keys.Set("ListColumnContentMargin", "0");
        m_Keys.Set("ScrollAreaHasEndBlock", "0");
        // Static state of the bar and of the slide is reset once the keys stand, and again in
        // TearDown, so that nothing passes from one test to the next.
        UScrollBar::ResetTrackKeys();
        USlideMovingState::ResetLastMovePoint();
        m_pParent = RecordingParentWidget::MakeFocusable(m_pScreen.get());
        m_pScreen->GetCursor()->SetPosi(600, 400);
    }
    void TearDown() override
    {
        m_pManager.reset();
        m_pScreen.reset();
        // Icons outlive the screen, so no widget of the screen is left when they are freed.
        m_Icons.clear();
        UIconLib::Instance()->ResetForTesting();
        UUIManager::Instance()->ResetForTesting();
        RudevUrudev::SetDlgCtrlFactory(m_pSavedDlg);
        RudevUrudev::SetTouchpadCtrlFactory(m_pSavedTouch);
        UScrollBar::ResetTrackKeys();
        USlideMovingState::ResetLastMovePoint();
        UIntChecker::Reset();
        UCommonTimerTestAccess::Initialize(nullptr);
        MainTaskTest::TearDown();
    }

    void AddIcon(const char* name, int width, int height)
    {
        m_Icons.push_back(std::make_unique<BasicControlIcon>(name, width, height));
    }
    void PointAt(short x, short y) { m_pScreen->GetCursor()->SetPosi(x, y); }
    int CursorX() { return m_pScreen->GetCursor()->GetPosiX(); }
    int CursorY() { return m_pScreen->GetCursor()->GetPosiY(); }
    // The values the parent was mailed since the last call.
    std::vector<long long> Values()
    {
        // Mail waits in a queue until it is delivered here. The Clear below drops all recorded
        // events, not just the value changes, so look at other events before calling this.
        m_pParent->DeliverMail();
        std::vector<long long> values;
        for (const auto& e : m_pParent->m_Events)
        {
            if (e.kind == RecordingParentWidget::Mail && e.id == UScrollBar::MAIL_VALUE_CHANGED)
                values.push_back(e.lParam);
        }
        m_pParent->Clear();
        return values;
    }
    // One interrupt pass, as the loop runs them.
    void Pass()
    {
        m_Clock.Advance(1);
        // Runs until Execute reports nothing more to do, so work that an interrupt queues for the
        // same tick is done in this pass too.
        while (UIntChecker::Execute())
        {
        }
    }
    static UMessage MouseAt(int message, short x, short y)
    {
        UMessage msg{};
        msg.Message = message;
        msg.LParam = MakeMouseLParam(x, y);
        return msg;
    }
    // Hands the object's queued child mail to it, as the loop would.
    static void Deliver(UObject* object)
    {
        UMessage idle{};
        object->HandleMessage(&idle);
    }

    // Members are destroyed in reverse order: the clock and the host stand before the screen and
    // therefore outlive it.
    ScopedClipRectPool m_Pool{65536};
    SteppedClock m_Clock;
    UObject m_Host{nullptr, 0};
    ScopedLayoutKeys m_Keys;
    std::unique_ptr<ScrollTestScreen> m_pScreen;
    std::unique_ptr<UMouseResManager> m_pManager;
    RecordingParentWidget* m_pParent = nullptr;
    UCtrlAbstractFactory* m_pSavedDlg = nullptr;
    UCtrlAbstractFactory* m_pSavedTouch = nullptr;
    std::vector<std::unique_ptr<BasicControlIcon>> m_Icons;
};
