#pragma once

// The system menu's tests: the menu widget tests' screen, keys and
// creators, with the real menu resource manager of the screen's system
// layer, recorders at the UI centre and the screen, a subscriber of the
// menu's open state, context objects that note their suspend and resume
// notices, and menus of command entries per applicant.

#include "MenuWidgetTestSupport.h"

#include "IdRecorder.h"
#include "MenuResUserInfo.h"
#include "PublishRecorder.h"
#include "UMenuResApplicant.h"
#include "UMenuResManager.h"
#include "USysLayer.h"
#include "USysMenuFactory.h"
#include "USystemMenu.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A context object of the menu; it notes the resource notices it gets.
class MenuContext : public UObject
{
public:
    MenuContext() : UObject(nullptr, 0) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == MSG_RES_SUSPENDED || msg->Message == MSG_RES_RESUMED)
            notices.push_back(msg->Message);
    }
    std::vector<int> notices;
};

class SysMenuTest : public MenuWidgetTest
{
protected:
    void SetUp() override
    {
        MenuWidgetTest::SetUp();
        m_Keys.Set("MenuAreaWidth", "200");
        m_Keys.Set("MenuAreaHeight", "400");
        USysMenuFactory::Instance()->ResetForTesting();
        m_pUiCentre = std::make_unique<IdRecorder>(UMenuResManager::ID_UI_CENTRE);
        m_pScreenRecorder = std::make_unique<IdRecorder>(UMenuResManager::ID_SCREEN);
    }
    void TearDown() override
    {
        // Juniors go before their seniors.
        while (!m_Applicants.empty())
            m_Applicants.pop_back();
        m_pScreen.reset();
        m_pUiCentre.reset();
        m_pScreenRecorder.reset();
        USysMenuFactory::Instance()->ResetForTesting();
        MenuWidgetTest::TearDown();
    }

    UMenuResManager* Manager() const { return RudevUrudev::GetSysLayer()->GetMenuResManager(); }
    UCascadingMenu* Widget() const { return dynamic_cast<UCascadingMenu*>(Manager()->GetMenuWidget()); }
    long long Send(int message, short wParam, long long lParam)
    {
        return m_Host.SendSyncMessage(UMenuResManager::ID_MENU_RES_MANAGER, message, wParam, lParam);
    }
    void Open(bool open) { Send(UMenuResManager::MSG_OPEN_CLOSE, 0, open ? 1 : 0); }

    // An applicant of a context of its own, with a name for messages.
    UMenuResApplicant* MakeApplicant(const char* contextType = "")
    {
        m_Contexts.push_back(std::make_unique<MenuContext>());
        m_Applicants.push_back(std::make_unique<UMenuResApplicant>(m_Contexts.back().get(), contextType));
        return m_Applicants.back().get();
    }
    MenuContext* ContextOf(const UMenuResApplicant* applicant) const
    {
        return static_cast<MenuContext*>(applicant->Context());
    }
    // Menu data of command entries, kept by the test.
    UCascadingMenuData* MenuOf(std::initializer_list<int64_t> ids, int key = -1)
    {
        UCascadingMenuData* data = Data(Entries(ids));
        data->SetKey(key);
        return data;
    }
    // The captions of the body entries the widget shows; empty without one.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> captions;
        if (UCascadingMenu* menu = Widget())
            for (UMenuElement* e : menu->GetBodyItemList())
                captions.push_back(e != nullptr && e->GetCaption() != nullptr ? e->GetCaption() : "<null>");
        return captions;
    }
    static std::vector<std::string> Captions(std::initializer_list<int64_t> ids)
    {
        std::vector<std::string> out;
        for (int64_t id : ids)
            out.push_back("E" + std::to_string(id));
        return out;
    }

    UObject m_Host{nullptr, 0};
    std::unique_ptr<IdRecorder> m_pUiCentre;
    std::unique_ptr<IdRecorder> m_pScreenRecorder;
    std::vector<std::unique_ptr<MenuContext>> m_Contexts;
    std::vector<std::unique_ptr<UMenuResApplicant>> m_Applicants;
};
