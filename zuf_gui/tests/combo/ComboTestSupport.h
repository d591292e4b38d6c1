#pragma once

// The combo boxes' tests: a shown 640 x 480 main screen with its layers, a
// recording parent that takes the focus, the test font, the layout keys the
// boxes read (rows 30 pixels high), the once-read layout values started
// afresh, the loop's interrupts on a stepped clock, and a control factory
// that makes the real click nodes, edits and check boxes.

#include "UCheckBox.h"
#include "UClickNodeT.h"
#include "UComboBox.h"
#include "UCtrlAbstractFactory.h"
#include "UEditText.h"
#include "UFontDescriptor.h"
#include "UListItem.h"
#include "UPopupListviewEx.h"
#include "USearchEditText.h"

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

class ComboTestFactory : public UCtrlAbstractFactory
{
public:
    ComboTestFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG) {}
    UClickNodeT* CreateClickNodeT(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UClickNodeT(parent, id, x, y, w, h);
    }
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++editTexts;
        return new UEditText(parent, id, x, y, w, h);
    }
    USearchEditText* CreateSearchEditText(UObject* parent, int id, short x, short y, short w, short h) override
    {
        ++editTexts;
        return new USearchEditText(parent, id, x, y, w, h);
    }
    UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UCheckBox(parent, id, x, y, w, h);
    }
    int editTexts = 0;
};

class ComboTest : public ShownScreenTest
{
protected:
    static constexpr int kRow = 30;
    static constexpr int kNodeWidth = 20;
    static constexpr int kNodeMargin = 2;
    static constexpr int kBarWidth = 16;
    static constexpr unsigned kPauseUs = 500000;

    void SetUp() override
    {
        m_Keys.Set("ComboBoxListItemHeight", "30");
        m_Keys.Set("ComboBoxClickNodeWidth", "20");
        m_Keys.Set("ComboBoxHmargin", "4");
        m_Keys.Set("ComboBoxClickNodeTMargin", "2");
        m_Keys.Set("ComboBoxClickNodeHeight", "20");
        m_Keys.Set("ContinueInputInterval", "500000");
        m_Keys.Set("ZUF_VSCROLLBAR_WIDTH", "16");
        m_Keys.Set("ComboBoxListButtonHeight", "24");
        m_Keys.Set("MinComboBoxHeight", "28");
        ASSERT_TRUE(ScopedGuiFonts::Install(ScopedGuiFonts::Mono(12), &m_Font));
        ShowScreen();
    }

    // A shown, focusable box of the class under the parent, with the test
    // font and the given captions.
    template <class Box = UComboBox>
    Box* Make(short x, short y, short w, short h, const std::vector<std::string>& captions = {})
    {
        auto* box = new Box(m_pParent, 100 + m_NextIndex, x, y, w, h, &m_Factory);
        box->InitFocusIndex(m_NextIndex++);
        box->SetFocusEnable(true);
        box->SetTextFont(&m_Font);
        for (const std::string& c : captions)
        {
            box->InsertString(c.c_str(), -1, static_cast<int64_t>(c.size()));
        }
        box->Show();
        return box;
    }
    static void Press(UWidget* w, unsigned code, unsigned modifiers = 0)
    {
        UMessage key = WidgetMessages::Key(code, modifiers);
        w->ProcessCharMsg(&key);
    }
    // Moves the clock on and runs every interrupt that falls due.
    void RunFor(unsigned ms)
    {
        for (unsigned t = 0; t < ms; t += 10)
        {
            m_Loop.Clock().Advance(10);
            while (UIntChecker::Execute())
            {
            }
        }
    }
    // A press and release of the left button over the middle of a list
    // row (a drop-down chooses on the release after a press on it).
    static void ClickRow(UListView* list, int row)
    {
        const URect r = list->GetItemRect(list->GetItem(row));
        const auto x = static_cast<short>((r.Left() + r.Right()) / 2);
        const auto y = static_cast<short>((r.Top() + r.Bottom()) / 2);
        UMessage down = WidgetMessages::Mouse(0x1001035, x, y);
        list->MouseLBDown(&down);
        UMessage up = WidgetMessages::Mouse(0x1001036, x, y);
        list->MouseLBUp(&up);
    }
    // The captions of the entries, in order.
    static std::vector<std::string> Captions(UComboBox* box)
    {
        std::vector<std::string> out;
        for (int i = 0; i < box->GetCount(); ++i)
        {
            out.emplace_back(box->GetString(i));
        }
        return out;
    }
    // The texts of the open list's rows, in order.
    static std::vector<std::string> Rows(UListView* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
        {
            const char* t = list->GetItem(i)->GetText();
            out.emplace_back(t != nullptr ? t : "<null>");
        }
        return out;
    }

    ScopedDelegateOnceValues m_OnceValues;
    UiLoopScope m_Loop;
    ScopedClipRectPool m_Pool{8192};
    ScopedGuiFonts m_Fonts;
    ScopedLayoutKeys m_Keys;
    UFontDescriptor m_Font;
    ComboTestFactory m_Factory;
    ScopedDlgCtrlFactory m_UseFactory{&m_Factory};
    int m_NextIndex = 1;
};
