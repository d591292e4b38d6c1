#pragma once

// The menu entries' tests: the menu widgets' fixture with a dialog control
// factory that makes pop-up lists, a 640 x 480 layout screen, list rows of
// 20, the menu resource manager and its system menu shown, and helpers that
// click an entry and read what its operation produced.

#include "FakeParamOwner.h"
#include "MenuResManagerStub.h"
#include "MenuWidgetTestSupport.h"
#include "ScopedScreenSizes.h"

#include "RudevUrudev.h"
#include "UChildMessage.h"
#include "UCtrlAbstractFactory.h"
#include "UMenuMessages.h"
#include "UMouseMessages.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UPopupListview.h"

#include "FileTestSupport.h"
#include "SkinPngFile.h"

#include <memory>
#include <string>
#include <vector>

class MenuEntryListFactory : public UCtrlAbstractFactory
{
public:
    MenuEntryListFactory() : UCtrlAbstractFactory(UUIStyleType(0)) {}
    UGraphObject* CreatePopupListview(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++lists;
        return new UPopupListview(parent, id, x, y, w, h, this);
    }
    int lists = 0;
};

// A skin folder of plain icons for the scope, handed to the icon library.
class MenuEntryIconFolder
{
public:
    MenuEntryIconFolder()
    {
        UIconLib::Instance()->ResetForTesting();
        UIconLib::Instance()->AddIconFilesDir(UString(m_Dir.Path().c_str()));
    }
    ~MenuEntryIconFolder() { UIconLib::Instance()->ResetForTesting(); }
    MenuEntryIconFolder(const MenuEntryIconFolder&) = delete;
    MenuEntryIconFolder& operator=(const MenuEntryIconFolder&) = delete;

    const UImage* Add(const std::string& name, int w, int h, uint32_t colour = 0xFF336699u)
    {
        WriteSkinPng(m_Dir / (name + ".png"), std::vector<uint32_t>(static_cast<size_t>(w) * h, colour), w, h, false);
        return UIconLib::Instance()->LoadIcon(UString(name.c_str()), true);
    }
    std::string Path() const { return m_Dir.Path(); }

private:
    ScopedTempDir m_Dir;
};

class MenuEntryTest : public MenuWidgetTest
{
protected:
    void SetUp() override
    {
        MenuWidgetTest::SetUp();
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        m_Keys.Set("Main_NewCalloutBox_Target_Interval", "4");
        m_Keys.Set("EditorTextHmargin", "2");
        m_Keys.Set("ZUF_Menu_TitleComboBox_Interval", "6");
        m_SavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
        m_pManager = std::make_unique<MenuResManagerStub>();
        m_pManager->m_Shown = true;
    }
    void TearDown() override
    {
        MenuWidgetTest::TearDown();
        RudevUrudev::SetDlgCtrlFactory(m_SavedFactory);
        m_pOwner.reset();
        m_pManager.reset();
    }

    // The owner of the parameter functions for the test; it goes after the
    // entries.
    FakeParamOwner* MakeOwner(int id, int msgIn, int msgOut, long long value)
    {
        m_pOwner = std::make_unique<FakeParamOwner>(id, msgIn, msgOut);
        m_pOwner->m_Value = value;
        return m_pOwner.get();
    }
    // A delegate row whose function the owner holds, with the parameter
    // index.
    void OwnedRow(int64_t id, const char* name, int index = 0)
    {
        TableMenuFuncDel::Row& row = m_Del.Add(id, name);
        row.destId = m_pOwner->GetId();
        row.msgIn = m_pOwner->m_MsgIn;
        row.msgOut = m_pOwner->m_MsgOut;
        row.msgWp = index << 8;
    }
    // Sub-menu timing and size: a delay of 30, 5000 ms without the mouse,
    // sub-menus 200 x 100 above the bottom limit.
    void SetPopupKeys(const char* bottomLimit)
    {
        m_Keys.Set("PopupMenu_Delay_Time", "30");
        m_Keys.Set("SubMenuDuration_WithoutMouse", "5000");
        m_Keys.Set("MenuAreaWidth", "200");
        m_Keys.Set("MenuAreaHeight", "100");
        m_Keys.Set("PopupMenuBottomLimited", bottomLimit);
    }

    // A left click at a point of the screen.
    static void Click(UMenuItemElem* entry, short x, short y)
    {
        UMessage down = WidgetMessages::Mouse(MSG_MOUSE_LB_DOWN, x, y);
        UMessage up = WidgetMessages::Mouse(MSG_MOUSE_LB_UP, x, y);
        entry->MouseLBDown(&down);
        entry->MouseLBUp(&up);
    }
    // A left click on the entry's caption side.
    static void ClickCaption(UMenuItemElem* entry)
    {
        Click(entry, static_cast<short>(entry->GetPosi()->GetX() + 8),
              static_cast<short>(entry->GetPosi()->GetY() + entry->GetHeight() / 2));
    }
    static void ClickRight(UMenuItemElem* entry)
    {
        Click(entry, static_cast<short>(entry->GetPosi()->GetX() + entry->GetWidth() - 4),
              static_cast<short>(entry->GetPosi()->GetY() + entry->GetHeight() / 2));
    }
    // The UI events queued since the last call as "f,v,a" texts.
    static std::vector<std::string> UiEvents()
    {
        std::vector<std::string> out;
        for (const UStandardUi& e : UiQueueReader::Take())
            out.push_back(std::to_string(e.funcId) + "," + std::to_string(e.value) + "," + std::to_string(e.amount));
        return out;
    }
    // The command types of the operation mails that reached the parent,
    // after delivering the queued mail; forgets them.
    std::vector<int> OperationMails()
    {
        m_pParent->DeliverMail();
        std::vector<int> types;
        for (const auto& e : m_pParent->EventsOf(UMenuMessages::MAIL_OPERATED))
            types.push_back(e.wParam);
        m_pParent->Clear();
        return types;
    }
    // Hands the mail a pop-up list would send to the entry.
    static void ListMail(UObject* entry, int message, long long lParam, short wParam = 0)
    {
        UChildMessage mail{-2, message, wParam, lParam, 0};
        entry->HandleChildMessage(&mail);
    }
    static long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

    MenuEntryListFactory m_Factory;
    UCtrlAbstractFactory* m_SavedFactory = nullptr;
    ScopedScreenSizes m_Sizes{640, 480};
    // Made after the screen, whose system layer has a manager of its own.
    std::unique_ptr<MenuResManagerStub> m_pManager;
    std::unique_ptr<FakeParamOwner> m_pOwner;
};
