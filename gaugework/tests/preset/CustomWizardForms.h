/*
 * Supplies the control tables from which the wizard tests build the wizard's frame and its
 * selection page. Each row ties an object name to a control id, and the button rows also append
 * the wizard's own handler for the click mail of that id. A test that presses an id therefore
 * takes the same path as a click on the button. The ids have to stay distinct within a form,
 * because handlers and tests find the controls by them.
 */
#pragma once

// The forms of the custom measurement wizard and of its selection page for
// the wizard tests: the four buttons bound to the dialog's handlers, the
// name editor and the group of the three kinds.

#include "PresetFormFixture.h"

#include "UChildMessage.h"
#include "UCustomMeasSelectPanel.h"
#include "UCustomMeasWizardDlg.h"
#include "UGroupBox.h"
#include "URadioButton.h"
#include "UString.h"

#include <vector>

namespace wizard_form
{
using preset_form::Kind;
using preset_form::Row;

inline constexpr int kNextId = 0x7D01;
inline constexpr int kPrevId = 0x7D02;
inline constexpr int kWizCancelId = 0x7D03;
inline constexpr int kCompleteId = 0x7D04;
inline constexpr int kNameId = 0x7D10;
inline constexpr int kGroupId = 0x7D11;
// The two results of DoModal that the tests compare with, for a wizard closed by Complete and by
// Cancel.
inline constexpr unsigned long kOk = 0x1004001;
inline constexpr unsigned long kCancel = 0x1004002;

using W = UCustomMeasWizardDlg;
using S = UCustomMeasSelectPanel;

inline std::vector<Row<W>> WizardRows()
{
    return {
        {Kind::Button, "PreviousBtn", "Prev", kPrevId,
         [](W* w, UGraphObject*) { w->AppendChildMsgHandler(kPrevId, UWidget::MAIL_BUTTON_CLICKED, &W::OnBtnPrev); }},
        {Kind::Button, "NextBtn", "Next#01", kNextId,
         [](W* w, UGraphObject*) { w->AppendChildMsgHandler(kNextId, UWidget::MAIL_BUTTON_CLICKED, &W::OnBtnNext); }},
        {Kind::Button, "CompleteBtn", "Complete", kCompleteId,
         [](W* w, UGraphObject*) {
             // The cast selects the overload that takes a child message.
             w->AppendChildMsgHandler(kCompleteId, UWidget::MAIL_BUTTON_CLICKED,
                                      static_cast<bool (W::*)(UChildMessage*)>(&W::OnOK));
         }},
        {Kind::Button, "CancelBtn", "Cancel", kWizCancelId,
         [](W* w, UGraphObject*) {
             w->AppendChildMsgHandler(kWizCancelId, UWidget::MAIL_BUTTON_CLICKED,
                                      static_cast<bool (W::*)(UChildMessage*)>(&W::OnCancel));
         }},
    };
}

inline std::vector<Row<S>> SelectRows()
{
    return {
        {Kind::Edit, "Name_Edit", nullptr, kNameId, {}},
        {Kind::Made, "MeasType", "Type#01", kGroupId, {},
         [](S* s) -> UGraphObject* {
             auto* p_group = new UGroupBox(s, kGroupId, 10, 60, 400, 200);
             const char* names[] = {"AddMeas", "AddCalc", "AddStudy"};
             for (int i = 0; i < 3; ++i)
             {
                 // The button ids follow the group's id, 0x7D12 to 0x7D14, so those values must
                 // stay free for them.
                 auto* p_radio = new URadioButton(p_group, kGroupId + 1 + i, 20, static_cast<short>(20 + 30 * i), 100, 20);
                 p_radio->SetGraphObjectName(UString(names[i]));
                 p_radio->InitFocus();
                 p_radio->SetFocusIndex(i);
                 p_radio->Show();
             }
             return p_group;
         }},
    };
}
} // namespace wizard_form
