#pragma once

// The forms that the builder tests build, through builders that the
// generator makes from tests/data/uibuilder/TestForms.toml, and a control
// factory that makes plain widgets of the kinds the forms use (the test
// screens carry no skin delegates to make them).

#include "PlainTitleFactory.h"

#include "UAbstractPage.h"
#include "UBaseDialog.h"
#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UComboBox.h"
#include "UEditText.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UListView.h"
#include "UMeasPresetPageTools.h"
#include "UPageCtrl.h"
#include "UPanelCtrl.h"

#include <set>
#include <utility>
#include <vector>

namespace uibuilder_test
{
// The child messages a form saw, as (child id, message).
using Seen = std::vector<std::pair<int, int>>;
} // namespace uibuilder_test

// Plain widgets for the kinds of the test forms; a kind in `setRefused`
// comes back null, as from a factory without a maker for it.
class PlainWidgetFactory : public PlainTitleFactory
{
public:
    std::set<int> setRefused;

    UButton* CreateButton(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Make<UButton>(Code_Button, parent, id, x, y, width, height);
    }
    ULabel* CreateLabel(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Make<ULabel>(Code_Label, parent, id, x, y, width, height);
    }
    UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Make<UCheckBox>(Code_CheckBox, parent, id, x, y, width, height);
    }
    UEditText* CreateEditText(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Make<UEditText>(Code_EditText, parent, id, x, y, width, height);
    }
    UGroupBox* CreateGroupBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Refused(Code_GroupBox) ? nullptr : new UGroupBox(parent, id, x, y, width, height, this);
    }
    UComboBox* CreateComboBox(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Refused(Code_ComboBox) ? nullptr : new UComboBox(parent, id, x, y, width, height, this);
    }
    UPageCtrl* CreatePageCtrl(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Refused(Code_PageCtrl) ? nullptr : new UPageCtrl(parent, id, x, y, width, height, this);
    }
    UGraphObject* CreateListView(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return Refused(Code_ListView) ? nullptr : new UListView(parent, id, x, y, width, height, this);
    }

private:
    bool Refused(int n_code) const { return setRefused.count(n_code) != 0; }
    template <class W>
    W* Make(int n_code, UObject* parent, int id, short x, short y, short width, short height)
    {
        return Refused(n_code) ? nullptr : new W(parent, id, x, y, width, height);
    }
};

// A dialog with a button, a check box, a combo box, a list view and a
// group box holding an edit. The button's handler takes its mail, the check
// box's declines it, the combo box has none; the list view's requests have
// a handler. What no handler takes reaches the form's own handling.
class UTestFormDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    explicit UTestFormDlg(UObject* p_parent = nullptr) : UBaseDialog(p_parent, 0x7200, 10, 10, 100, 100, nullptr, true)
    {
        UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UTestFormDlg");
    }

    bool OnOk(UChildMessage* p_msg)
    {
        seenByOk.emplace_back(p_msg->ChildId, p_msg->Message);
        return true;
    }
    bool OnFlagDeclined(UChildMessage* p_msg)
    {
        seenByFlag.emplace_back(p_msg->ChildId, p_msg->Message);
        return false;
    }
    bool OnListRequest(UChildMessage* p_msg)
    {
        seenByList.emplace_back(p_msg->ChildId, p_msg->Message);
        return true;
    }

    // The form's own handling of the mail no handler took.
    void HandleChildMessage(UChildMessage* p_msg) override
    {
        if (OnHandlerChildMsg(p_msg))
            return;
        seenByForm.emplace_back(p_msg->ChildId, p_msg->Message);
    }
    void HandleChildRequest(UChildMessage* p_msg) override
    {
        if (GetChildReqHandler(p_msg))
            return;
        seenByForm.emplace_back(p_msg->ChildId, p_msg->Message);
    }
    // The mail queued for the dialog, handled now.
    void TakeMail()
    {
        UMessage idle{};
        HandleMessage(&idle);
    }

    UButton* m_pOkBtn = nullptr;
    UCheckBox* m_pFlagChk = nullptr;
    UListView* m_pItemList = nullptr;
    UEditText* m_pNameEdit = nullptr;

    uibuilder_test::Seen seenByOk;
    uibuilder_test::Seen seenByFlag;
    uibuilder_test::Seen seenByList;
    uibuilder_test::Seen seenByForm;
};

// The buddy form of the test dialog: the same roles, its members declared
// (and its widgets made) in another order.
class UTestPartnerDlg : public UBaseDialog
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UTestPartnerDlg() : UBaseDialog(nullptr, 0x7201, 10, 10, 100, 100, nullptr, true)
    {
        UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UTestPartnerDlg");
    }

    UEditText* m_pNameEdit = nullptr;
    UComboBox* m_pModeCombo = nullptr;
    UCheckBox* m_pFlagChk = nullptr;
    UButton* m_pOkBtn = nullptr;
};

// A page of the paged panel; its button's handler is wired on the page.
class UTestPage : public UAbstractPage
{
public:
    explicit UTestPage(int n_id) : UAbstractPage(n_id) {}

    bool OnPageButton(UChildMessage* p_msg)
    {
        seen.emplace_back(p_msg->ChildId, p_msg->Message);
        return true;
    }

    UButton* m_pFirstBtn = nullptr;
    uibuilder_test::Seen seen;
};

// A panel holding a page control with two pages, built on demand.
class UTestPagedPanel : public UPanelCtrl
{
public:
    static UMeasPresetPageTools::ViewCreator m_pViewCreator;

    UTestPagedPanel() : UPanelCtrl(nullptr, 0x7202, 0, 0, 100, 100)
    {
        UMeasPresetPageTools::RunViewHook(m_pViewCreator, this, "UTestPagedPanel");
    }

    UPageCtrl* m_pPages = nullptr;
};
