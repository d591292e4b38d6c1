#pragma once

#include "UButton.h"
#include "UCheckBox.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UMeasFormMessages.h"

#include <cstddef>

// What the forms of the two spectrum-trace switch dialogs share: the
// buttons along the bottom, the group of result boxes laid out in a grid of
// four columns under the result label, and the wiring of the boxes' toggles
// and the buttons' presses to the dialog.
namespace pw_switch_form
{
struct BoxSpec
{
    const char* szName;
    const char* szCaption;
    // The dialog's index of the box.
    int nIndex;
    // Row and column of the group's grid, from 1.
    short nRow;
    short nColumn;
    // -1: the form gives none.
    int nFocus;
};

constexpr short kDialogHeight = 688;
constexpr short kGridX = 30;
constexpr short kGridY = 80;
constexpr short kColumnStep = 310;
constexpr short kRowStep = 80;
constexpr short kBoxWidth = 280;
constexpr short kBoxHeight = 40;
constexpr short kButtonWidth = 151;
constexpr short kButtonHeight = 61;

struct Frame
{
    UButton* pOk;
    UButton* pCancel;
    UButton* pDefault;
    UGroupBox* pGroup;
};

// The dialog sized and titled, then OK and Cancel on the right and Default
// on the left (in that order; OK takes the focus index given, Cancel the
// next and Default the one before), then the group the boxes go in.
inline Frame MakeFrame(UCtrlAbstractFactory* p_factory, UBaseDialog* p_dlg, short n_width, const char* sz_title,
                       int n_ok_focus)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    p_dlg->SetWidth(n_width);
    p_dlg->SetHeight(kDialogHeight);
    p_dlg->SetTitle(T::Tr(sz_title));
    Frame frame{};
    frame.pOk = T::Make(&F::CreateButton, p_factory, p_dlg, "OkButton", "OK", 960, 610, kButtonWidth, kButtonHeight,
                        n_ok_focus);
    frame.pCancel = T::Make(&F::CreateButton, p_factory, p_dlg, "CancelButton", "Cancel", 1130, 610, kButtonWidth,
                            kButtonHeight, n_ok_focus + 1);
    frame.pDefault = T::Make(&F::CreateButton, p_factory, p_dlg, "SetDefaultButton", "Default#04", 30, 610,
                             kButtonWidth, kButtonHeight, n_ok_focus - 1);
    frame.pGroup = T::Make(&F::CreateGroupBox, p_factory, p_dlg, "PWGroupBox", nullptr, 10, 40, 1271, 511);
    return frame;
}

// A result box at its place in the group's grid.
inline UCheckBox* MakeBox(UCtrlAbstractFactory* p_factory, UGroupBox* p_group, const BoxSpec& spec)
{
    return UFormBuildTools::Make(&UCtrlAbstractFactory::CreateCheckBox, p_factory, p_group, spec.szName,
                                 spec.szCaption, static_cast<short>(kGridX + (spec.nColumn - 1) * kColumnStep),
                                 static_cast<short>(kGridY + (spec.nRow - 1) * kRowStep), kBoxWidth, kBoxHeight,
                                 spec.nFocus);
}

// The label above the grid that names the results.
inline ULabel* MakeResultLabel(UCtrlAbstractFactory* p_factory, UGroupBox* p_group, const char* sz_caption)
{
    return UFormBuildTools::Make(&UCtrlAbstractFactory::CreateLabel, p_factory, p_group, "NameResult", sz_caption, 20,
                                 10, 621, 41);
}

// The boxes' toggles and the buttons' presses (Cancel, OK, Default) go to
// the dialog; widgets the factory did not make are passed over.
template <class D, std::size_t N>
void Wire(D* p_form, UCheckBox* const (&a_boxes)[N], UButton* p_ok, UButton* p_cancel, UButton* p_default)
{
    for (UCheckBox* p_box : a_boxes)
        if (p_box != nullptr)
            p_form->AppendChildMsgHandler(p_box->GetId(), MSG_CHECKBOX_CHANGED, &D::OnCheckBoxActived);
    for (UButton* p_button : {p_cancel, p_ok, p_default})
        if (p_button != nullptr)
            p_form->AppendChildMsgHandler(p_button->GetId(), MSG_BUTTON_CLICKED, &D::OnButtonPressed);
}
} // namespace pw_switch_form
