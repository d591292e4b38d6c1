#pragma once

// The boxes' tests: the modal dialog scene with the boxes' layout keys and
// a control factory that makes plain buttons and texts.

#include "DialogTestSupport.h"
#include "ScopedDlgCtrlFactory.h"
#include "ScopedLayoutKeys.h"
#include "UButton.h"
#include "UConfirmExDlg.h"
#include "UMultiText.h"

// Reaches the three-button box's private constructor.
class UConfirmExDlgTestAccess
{
public:
    static UConfirmExDlg* Make(UObject* parent, short textWidth, short textHeight)
    {
        return new UConfirmExDlg(parent, 0x7500, 0, 0, textWidth, textHeight, "Yes", "No", "Cancel");
    }
};

// The boxes' controls and title bars as plain widgets.
class BoxControlsFactory : public PlainTitleFactory
{
public:
    UButton* CreateButton(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UButton(parent, id, x, y, width, height);
    }
    UMultiText* CreateMultiText(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UMultiText(parent, id, x, y, width, height);
    }
};

// Layout keys of the tests: T 30, BW 80, BH 28, XM 10, YM 8, XB 6.
class BoxDialogTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_Keys.Set("ZUF_DIALOG_TITLE_HEIGHT", "30");
        m_Keys.Set("ZUF_COMMON_DLG_BUTTON_WIDTH", "80");
        m_Keys.Set("ZUF_COMMON_DLG_BUTTON_HEIGHT", "28");
        m_Keys.Set("XMarginSpace", "10");
        m_Keys.Set("YMarginSpace", "8");
        m_Keys.Set("XMarginBetweenButtons", "6");
    }

    ScopedLayoutKeys m_Keys;
    BoxControlsFactory m_Controls;
    ScopedDlgCtrlFactory m_UseControls{&m_Controls};
};

