#pragma once

// The page and tab tests: a shown 640 x 480 main screen with a recording,
// focusable parent, the layout keys of tabs and switchers with small known
// values, the once-read layout values started afresh, a control factory
// that makes real click nodes and buttons, and pages that write their hooks
// into a shared log.

#include "UAbstractPage.h"
#include "UButton.h"
#include "UClickNodeT.h"
#include "UCtrlAbstractFactory.h"
#include "UPageTab.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedDelegateOnceValues.h"
#include "ScopedDlgCtrlFactory.h"
#include "ScopedLayoutKeys.h"
#include "ScopedMainTask.h"
#include "ShownScreenTest.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class PagesTestFactory : public UCtrlAbstractFactory
{
public:
    PagesTestFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UClickNodeT(parent, id, x, y, w, h);
    }
    UButton* CreateButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UButton(parent, id, x, y, w, h);
    }
};

// A page that notes its hooks as "<name> <hook>" in a shared log and may
// refuse to be left.
class HookPage : public UAbstractPage
{
public:
    HookPage(int id, const std::string& name, std::vector<std::string>* log)
        : UAbstractPage(id), m_Name(name), m_pLog(log)
    {
    }
    void Construct() override
    {
        Note("Construct");
        ++m_nConstructs;
        UAbstractPage::Construct();
    }
    bool SetConstructed() override
    {
        Note("SetConstructed");
        return UAbstractPage::SetConstructed();
    }
    void PreDestroy() override { Note("PreDestroy"); }
    void Appear() override { Note("Appear"); }
    void Disappear() override { Note("Disappear"); }
    void OnClicked() override { Note("OnClicked"); }
    void BeforeActive() override { Note("BeforeActive"); }
    void SetActive(bool active) override
    {
        Note(active ? "SetActive(true)" : "SetActive(false)");
        UAbstractPage::SetActive(active);
    }
    bool CanBeInActived() override { return !m_bRefuse; }

    bool m_bRefuse = false;
    int m_nConstructs = 0;

private:
    void Note(const char* hook)
    {
        if (m_pLog != nullptr)
            m_pLog->push_back(m_Name + " " + hook);
    }

    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

class PagesTest : public ShownScreenTest
{
protected:
    // The layout values the tests compute with.
    static constexpr int kTabHeight = 30;
    static constexpr int kVerticalTabWidth = 80;
    static constexpr int kVerticalTabHeight = 40;
    static constexpr int kSwitcherWidth = 60;
    static constexpr int kSwitcherHeight = 24;
    static constexpr int kSwitcherInterval = 4;
    static constexpr int kWiden = 2;
    static constexpr int kHeighten = 3;
    static constexpr int kHeightChanged = 1;

    void SetUp() override
    {
        m_Keys.Set("ZUF_TabTextMargin", "6");
        m_Keys.Set("MinTabWidth", "20");
        m_Keys.Set("ZUF_MinHorizonalTabWidth", "8");
        m_Keys.Set("ZUF_HORIZONTAL_TAB_HEIGHT", std::to_string(kTabHeight).c_str());
        m_Keys.Set("VERTICAL_TAB_WIDTH", std::to_string(kVerticalTabWidth).c_str());
        m_Keys.Set("ZUF_VERTICAL_TAB_HEIGHT", std::to_string(kVerticalTabHeight).c_str());
        m_Keys.Set("ZUF_PAGECTRL_LEFTRIGHT_WIDTH", std::to_string(kSwitcherWidth).c_str());
        m_Keys.Set("ZUF_PAGECTRL_LEFTRIGHT_HEIGHT", std::to_string(kSwitcherHeight).c_str());
        m_Keys.Set("ZUF_PAGECTRL_LEFTRIGHT_INTERVAL", std::to_string(kSwitcherInterval).c_str());
        m_Keys.Set("ZUF_ActiveTabWiden", std::to_string(kWiden).c_str());
        m_Keys.Set("ZUF_ActiveTabHeighten", std::to_string(kHeighten).c_str());
        m_Keys.Set("ZUF_ActiveTabHeightChangged", std::to_string(kHeightChanged).c_str());
        m_Keys.Set("ZUF_HorizonalTabsMargin", "0");
        ShowScreen();
    }

    // The reports of one condition text, in order; others are left out.
    static std::vector<std::string> ReportsOf(const ScopedAssertRecorder& asserts, const char* text)
    {
        std::vector<std::string> out;
        for (const std::string& r : asserts.Reported())
        {
            if (r == text)
                out.push_back(r);
        }
        return out;
    }

    // A row tab of a fixed normal width (its caption's width plays no part).
    static UPageTab* RowTab(int width, const char* caption = "Tab")
    {
        auto* tab = new UPageTab(caption, Orientation_North);
        tab->SetNormalWidth(width);
        tab->SetWidth(static_cast<short>(width));
        return tab;
    }
    HookPage* Page(const std::string& name, int id = 0) { return new HookPage(id, name, &m_Log); }

    // The log of the page hooks since the last call.
    std::vector<std::string> Hooks()
    {
        std::vector<std::string> out;
        out.swap(m_Log);
        return out;
    }
    static void Press(UGraphObject* object, unsigned code)
    {
        UMessage key = WidgetMessages::Key(code);
        object->ProcessCharMsg(&key);
    }

    ScopedMainTask m_MainTask;
    ScopedDelegateOnceValues m_OnceValues;
    ScopedClipRectPool m_Pool{16384};
    ScopedLayoutKeys m_Keys;
    PagesTestFactory m_Factory;
    ScopedDlgCtrlFactory m_UseFactory{&m_Factory};
    std::vector<std::string> m_Log;
};
