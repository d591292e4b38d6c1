#pragma once

// The menu widgets' tests: a shown 640 x 480 main screen with its layers, a
// recording parent at (0, 0) that takes the menus, the menu layout keys
// (entries 200 x 20, titles 30, caption indent 4, sign 10, no margins, at
// most 16 entries per page), the loop on a stepped clock, a table function
// delegate whose entries are named "E<id>", and creators of the tests'
// own: command data become MenuTestEntry, static items, separators and
// titles static entries, expand items nested cascading menus over their
// child menu.

#include "RudevUrudev.h"
#include "UCascadingMenu.h"
#include "UCascadingMenuData.h"
#include "UCmdItemData.h"
#include "UDelegateOnceValues.h"
#include "UElemPackagetData.h"
#include "UExpandItemData.h"
#include "UMenuItemElem.h"
#include "UMenuStaticItem.h"
#include "UMessage.h"
#include "UObject.h"
#include "UChildMessage.h"
#include "UTitleData.h"

#include "PublishRecorder.h"
#include "RecordingParentWidget.h"
#include "ReportedChecks.h"
#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMenuCreators.h"
#include "ScopedMenuFuncLibrary.h"
#include "ScreenTestSupport.h"
#include "TableMenuFuncDel.h"
#include "UiCentreHostManager.h"
#include "UiQueueReader.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A child request or mail of the id as an element or a menu sends it.
inline UChildMessage MenuChildRequest(int id, short wParam, long long lParam)
{
    UChildMessage request{};
    request.Message = id;
    request.WParam = wParam;
    request.LParam = lParam;
    return request;
}

// An entry of the tests: it stands for its item id, is captioned with its
// delegate's name and notes the menu messages handed to it.
class MenuTestEntry : public UMenuItemElem
{
public:
    MenuTestEntry(UObject* parent, int64_t itemId, UMenuItemFuncDel* funcDel) : UMenuItemElem(parent, -1, funcDel)
    {
        SetItemId(itemId);
        if (funcDel != nullptr)
            SetCaption(funcDel->GetName(itemId));
    }
    void OnMenuMessage(UMessage* msg) override
    {
        m_Handed.push_back(msg->Message);
        UMenuItemElem::OnMenuMessage(msg);
    }
    void OnCommand(UMenuCommandType type, int step) override
    {
        m_Commands.push_back(type);
        UMenuItemElem::OnCommand(type, step);
    }

    std::vector<int> m_Handed;
    std::vector<int> m_Commands;
};

class MenuWidgetTest : public ::testing::Test
{
protected:
    static constexpr short kItemWidth = 200;
    static constexpr short kItemHeight = 20;
    static constexpr short kTitleHeight = 30;

    void SetUp() override
    {
        m_Keys.Set("MenuItemWidth", std::to_string(kItemWidth).c_str());
        m_Keys.Set("MenuItemHeight", std::to_string(kItemHeight).c_str());
        m_Keys.Set("MenuTitleHeight", std::to_string(kTitleHeight).c_str());
        m_Keys.Set("MenuBodyLeftMargin", "0");
        m_Keys.Set("MenuBodyRightMargin", "0");
        m_Keys.Set("ZUF_Menu_Caption_Indent", "4");
        m_Keys.Set("ZUF_MENU_SIGN_WIDTH", "10");
        m_Keys.Set("MenuEnableMultiEncoderRes", "0");
        m_Keys.Set("ZUF_MENU_LEFT_INDENT", "0");
        m_Keys.Set("ZUF_MENU_RIGHT_INDENT", "0");
        m_Keys.Set("ZUF_MENU_LAYER_FOOTER_INDENT", "0");
        m_Keys.Set(UCascadingMenuData::VisibleMaxNumKey, "16");
        UDelegateOnceValues::Instance()->ResetForTesting();
        m_Lib.UseStaticTable();
        RegisterTestCreators();
        m_pScreen = std::make_unique<TestMainScreen>(640, 480);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        m_pParent = new RecordingParentWidget(m_pScreen.get(), 0, 0, 0, 640, 480);
        m_pParent->Show();
    }
    void TearDown() override
    {
        m_pScreen.reset();
        m_Data.clear();
        UDelegateOnceValues::Instance()->ResetForTesting();
    }

    void RegisterTestCreators()
    {
        m_Creators.Register(UElemData::Type_CmdItem, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            auto* cmd = static_cast<UCmdItemData*>(data);
            return new MenuTestEntry(parent, cmd->GetItemId(), cmd->GetFuncDel());
        });
        const auto statics = [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            auto* entry = new UMenuStaticItem(parent, -1, 0, 0, kItemWidth, kItemHeight);
            entry->SetCaption(static_cast<UElemData*>(data)->GetName());
            return entry;
        };
        m_Creators.Register(UElemData::Type_StaticItem, statics);
        m_Creators.Register(UElemData::Type_Separator, statics);
        m_Creators.Register(UElemData::Type_Title, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            auto* title = new UMenuStaticItem(parent, -1, 0, 0, kItemWidth, kTitleHeight);
            title->SetCaption(static_cast<UTitleData*>(data)->GetCaption());
            return title;
        });
        m_Creators.Register(UElemData::Type_ExpandItem, [](UObject* parent, UCtrlData* data) -> UMenuElement* {
            return new UCascadingMenu(parent, -1, static_cast<UExpandItemData*>(data)->GetChildPackage());
        });
    }

    // A package of command entries of the ids, named "E<id>" by the table
    // delegate.
    UElemPackagetData* Entries(std::initializer_list<int64_t> ids, const char* name = nullptr)
    {
        auto* package = new UElemPackagetData(name);
        for (int64_t id : ids)
        {
            m_Del.Add(id, ("E" + std::to_string(id)).c_str());
            package->Append(new UCmdItemData(id, false, nullptr, &m_Del));
        }
        return package;
    }
    // An expand entry whose child menu holds the ids: it becomes a nested
    // menu.
    UExpandItemData* Nested(int64_t id, std::initializer_list<int64_t> ids)
    {
        m_Del.Add(id, ("E" + std::to_string(id)).c_str());
        return new UExpandItemData(id, Entries(ids), &m_Del);
    }
    // Menu data over the body, kept by the test (the menu reads it).
    UCascadingMenuData* Data(UElemPackagetData* body, int columns = 1)
    {
        auto* data = new UCascadingMenuData();
        data->SetBodySpec(body);
        data->SetColumnNum(static_cast<short>(columns));
        m_Data.emplace_back(data);
        return data;
    }
    // A shown menu of the data under the parent.
    template <class Menu = UCascadingMenu>
    Menu* Build(UCascadingMenuData* data)
    {
        auto* menu = new Menu(m_pParent, -1, data);
        menu->Show();
        return menu;
    }

    // The item ids of a list of entries.
    static std::vector<int64_t> Ids(const UMenuElement::ElementList& list)
    {
        std::vector<int64_t> ids;
        for (const UMenuElement* e : list)
            ids.push_back(e != nullptr ? e->GetItemId() : -2);
        return ids;
    }
    // The item id of the menu's current entry, -1 for none.
    static int64_t Current(const UCascadingMenu* menu)
    {
        return menu->GetCurMenuItem() != nullptr ? menu->GetCurMenuItem()->GetItemId() : -1;
    }
    // The body entry of an item id.
    static UMenuElement* Entry(UCascadingMenu* menu, int64_t id)
    {
        for (UMenuElement* e : menu->GetBodyItemList())
            if (e != nullptr && e->GetItemId() == id)
                return e;
        return nullptr;
    }
    static int Top(const UGraphObject* object) { return object->GetBoundRect().Top(); }
    std::vector<std::string> Checks() const { return ReportedChecks(m_Asserts); }

    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{16384};
    ScopedLayoutKeys m_Keys;
    ScopedMenuFuncLibrary m_Lib;
    ScopedAssertRecorder m_Asserts;
    ScopedMenuCreators m_Creators;
    UiQueueReader m_Ui;
    TableMenuFuncDel m_Del;
    std::vector<std::unique_ptr<UCascadingMenuData>> m_Data;
    std::unique_ptr<TestMainScreen> m_pScreen;
    RecordingParentWidget* m_pParent = nullptr;
};
