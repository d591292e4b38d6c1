#pragma once

// The list views' tests: a shown 640 x 480 main screen with its layers, a
// recording parent at (0, 0) that takes the focus, the test font, rows 20
// pixels high and header rows 24 high, the loop's interrupts on a stepped
// clock, and helpers that press, move and type at rows the view reports.

#include "UButton.h"
#include "UComboBox.h"
#include "UCtrlAbstractFactory.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UIntChecker.h"
#include "UListCell.h"
#include "UListItem.h"
#include "UListView.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UVScrollBar.h"

#include "ScopedAssertRecorder.h"
#include "ScopedClipRectPool.h"
#include "ScopedDelegateOnceValues.h"
#include "ScopedDlgCtrlFactory.h"
#include "ScopedGuiFonts.h"
#include "ScopedLayoutKeys.h"
#include "ShownScreenTest.h"
#include "UiCentreHostManager.h"
#include "WidgetMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The controls the cells open over themselves: real edits, combo boxes and
// buttons, counted.
class ListTestFactory : public UCtrlAbstractFactory
{
public:
    ListTestFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++made;
        return new UEditText(parent, id, x, y, w, h);
    }
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++made;
        return new UComboBox(parent, id, x, y, w, h, this);
    }
    UButton* CreateButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++made;
        return new UButton(parent, id, x, y, w, h);
    }
    UGraphObject* CreateVScrollBar(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UVScrollBar(parent, id, x, y, w, h, nullptr, UScrollBar::NoInchingBtn);
    }
    int made = 0;
};

class ListViewTest : public ShownScreenTest
{
protected:
    static constexpr int kRow = 20;
    static constexpr int kHead = 24;

    void SetUp() override
    {
        m_Keys.Set("ZUF_DefaultListItemHeight", "20");
        m_Keys.Set("ZUF_Default_HeadButton_Height", "24");
        m_Keys.Set("ListColumnContentMargin", "3");
        m_Keys.Set("ComboBoxListButtonHeight", "24");
        m_Keys.Set("ComboBoxListItemHeight", "20");
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font));
        ShowScreen();
        m_pParent->m_Unnoted.insert(0x1002053);
    }
    // A shown list without border under the parent at (x, y), with the test
    // font.
    template <class View = UListView>
    View* MakeView(short x = 10, short y = 10, short w = 200, short h = 90)
    {
        auto* view = new View(m_pParent, 100 + m_NextId++, x, y, w, h, nullptr);
        view->InitBorderThickness(0);
        view->SetTextFont(&m_Font);
        view->Show();
        return view;
    }
public:
    // count rows of their own texts "r0", "r1", ...
    static void AddTextRows(UListView* view, int count, const char* prefix = "r")
    {
        for (int i = 0; i < count; ++i)
            view->InsertItem(new UListItem((prefix + std::to_string(i)).c_str()), -1);
    }
    // The texts of the rows (own text, else the first cell's), in order.
    static std::vector<std::string> Texts(UListView* view)
    {
        std::vector<std::string> out;
        for (int i = 0; i < view->GetCount(); ++i)
        {
            UListItem* item = view->GetItem(i);
            const char* t = item->GetCellNum() > 0 ? item->GetCell(0)->GetText() : item->GetText();
            out.emplace_back(t != nullptr ? t : "<null>");
        }
        return out;
    }
protected:
    // The mail of one id the parent received (delivered first), as
    // "wParam:lParam" texts; the parent forgets everything.
    std::vector<std::string> MailOf(int id)
    {
        m_pParent->DeliverMail();
        std::vector<std::string> out;
        for (const auto& e : m_pParent->EventsOf(id))
            out.push_back(std::to_string(e.wParam) + ":" + std::to_string(e.lParam));
        m_pParent->Clear();
        return out;
    }
public:
    // The middle of a row as the view reports it.
    static void RowCentre(UListView* view, int row, short& x, short& y)
    {
        const URect r = view->GetItemRect(row);
        x = static_cast<short>((r.Left() + r.Right()) / 2);
        y = static_cast<short>((r.Top() + r.Bottom()) / 2);
    }
    static void PressAt(UListView* view, short x, short y, short keys = 0)
    {
        UMessage down = WidgetMessages::MouseWithKeys(MSG_MOUSE_LB_DOWN, x, y, keys);
        view->MouseLBDown(&down);
    }
    static void PressRow(UListView* view, int row, short keys = 0)
    {
        short x = 0, y = 0;
        RowCentre(view, row, x, y);
        PressAt(view, x, y, keys);
    }
    static void MoveTo(UListView* view, short x, short y)
    {
        UMessage move = WidgetMessages::Mouse(MSG_MOUSE_MOVE, x, y);
        view->MouseMove(&move);
    }
    static void Key(UListView* view, unsigned code)
    {
        UMessage key = WidgetMessages::Key(code);
        view->ProcessCharMsg(&key);
    }
    static void Type(UListView* view, const char* text)
    {
        UMessage msg = WidgetMessages::Text(text);
        view->ProcessCharMsg(&msg);
    }
    static std::vector<int> Selected(UListView* view)
    {
        const std::vector<int>& s = view->GetSelItems();
        return std::vector<int>(s.begin(), s.end());
    }
    static int Index(UListView* view, UListItem* item) { return item != nullptr ? view->GetItemIndex(item) : -1; }

protected:

    ScopedDelegateOnceValues m_OnceValues;
    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{8192};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    UFontDescriptor m_Font;
    ListTestFactory m_Factory;
    ScopedDlgCtrlFactory m_UseFactory{&m_Factory};
    int m_NextId = 1;
};
