#pragma once

// The menu resource manager (object 0x100100D) as the menu widgets ask it:
// whether the system menu is shown (0x1000024), its table of remembered
// items per menu key (0x10010B7 answers the table's address) and the menu
// position (0x1000080 with wParam 9 fills the point lParam points to). It
// notes every message it gets. While it lives it holds the manager's id: the
// real manager of a test screen's system layer is parked under another id
// and gets its own back afterwards (make the stub after the screen).

#include "MenuResUserInfo.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

class MenuResManagerStub : public UObject
{
public:
    static constexpr int kParkedId = 0x100FF0D;

    MenuResManagerStub() : UObject(nullptr, 0)
    {
        m_pParked = GetDestObj(UMenuMessages::ID_MENU_RES_MANAGER);
        if (m_pParked != nullptr)
            m_pParked->ResetId(kParkedId);
        ResetId(UMenuMessages::ID_MENU_RES_MANAGER);
    }
    ~MenuResManagerStub() override
    {
        ResetId(kStubGoneId);
        // The parked manager may have gone with its screen already.
        if (m_pParked != nullptr && GetDestObj(kParkedId) == m_pParked)
            m_pParked->ResetId(UMenuMessages::ID_MENU_RES_MANAGER);
    }
    MenuResManagerStub(const MenuResManagerStub&) = delete;
    MenuResManagerStub& operator=(const MenuResManagerStub&) = delete;

    void HandleSyncMessage(UMessage* msg) override
    {
        m_Messages.push_back(msg->Message);
        switch (msg->Message)
        {
        case UMenuMessages::MSG_IS_SYSMENU_SHOWN:
            msg->Result = m_Shown ? 1 : 0;
            break;
        case UMenuMessages::MSG_REMEMBERED_ITEMS:
            msg->Result = m_AnswerTable ? static_cast<long long>(reinterpret_cast<intptr_t>(&m_LastItems)) : 0;
            break;
        case UMenuMessages::MSG_MENU_POSITION:
            if (msg->WParam == 9)
                if (auto* point = reinterpret_cast<UPoint*>(static_cast<intptr_t>(msg->LParam)))
                    *point = m_Position;
            break;
        default:
            UObject::HandleSyncMessage(msg);
            break;
        }
    }

    bool m_Shown = false;
    bool m_AnswerTable = true;
    MenuLastItemTable m_LastItems;
    UPoint m_Position{-1, -1};
    std::vector<int> m_Messages;

private:
    static constexpr int kStubGoneId = 0x100FF0E;
    UObject* m_pParked = nullptr;
};
