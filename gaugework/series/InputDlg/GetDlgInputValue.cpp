/*
 * Obtains one measurement input value, picking the source by ruler type, and routes button presses
 * to their actions. Most ruler types open a modal dialog at a position worked out from the topmost
 * layer, and the value cell is written once the user confirms with OK. One type takes its number
 * straight from the image side instead. The button helper is independent of this and shares no
 * state with it.
 */
#include "GetDlgInputValue.h"

#include "RudevUrudev.h"
#include "UAlsVelMenuInputDlg.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UHRMenuInputDlg.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasInputValue.h"
#include "UPwChecklistMenuInputDlg.h"
#include "URAPMenuInputDlg.h"
#include "USPMenuInputDlg.h"
#include "UTopmostLayer.h"

namespace
{
constexpr int kDialogId = 0;
constexpr int kHalfWidth = 175;
constexpr int kHalfHeight = 150;

// Runs the dialog; on OK the value cell takes what read copies out.
template <class Dialog, class Read>
bool RunDialog(Dialog& dialog, Read read)
{
    if (dialog.DoModal() != UBaseDialog::RTN_ID_OK)
        return false;
    // Runs while the caller's local dialog still exists, so the input can be fetched after the
    // modal loop has ended.
    read(dialog);
    return true;
}
} // namespace

// Returns true once a value has been set; the paths that return false set nothing, so the caller's
// earlier value stays.
bool GetDlgInputValue(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value)
{
    UTopmostLayer* p_layer = RudevUrudev::GetTopmostLayer();
    // Half the layer size minus half the dialog size: a layer 1280 wide gives 640 - 175 = 465.
    // Without a layer the position becomes -175, -150.
    const short n_x = static_cast<short>((p_layer != nullptr ? p_layer->GetWidth() / 2 : 0) - kHalfWidth);
    const short n_y = static_cast<short>((p_layer != nullptr ? p_layer->GetHeight() / 2 : 0) - kHalfHeight);
    const int n_ruler = static_cast<int>(e_ruler);
    switch (n_ruler)
    {
    case 25:
    {
        UHRMenuInputDlg dialog(p_layer, kDialogId, n_x, n_y);
        return RunDialog(dialog, [&value](UHRMenuInputDlg& d) { value.SetInt(d.GetInputInt()); });
    }
    case 28:
    {
        URAPMenuInputDlg dialog(p_layer, kDialogId, n_x, n_y, value.GetInt());
        return RunDialog(dialog, [&value](URAPMenuInputDlg& d) { value.SetInt(d.GetInputInt()); });
    }
    case 88:
    {
        // No dialog here: the heart rate comes from the current image, and without an image the
        // request fails.
        UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface();
        if (p_img == nullptr)
            return false;
        value.SetInt(p_img->GetECGHR());
        return true;
    }
    case 89:
    {
        USPMenuInputDlg dialog(p_layer, kDialogId, n_x, n_y, value.GetInt());
        return RunDialog(dialog, [&value](USPMenuInputDlg& d) { value.SetInt(d.GetInputInt()); });
    }
    case 99:
    {
        UAlsVelMenuInputDlg dialog(p_layer, kDialogId, n_x, n_y);
        return RunDialog(dialog, [&value](UAlsVelMenuInputDlg& d) {
            // Preset, so the cell gets 0 if the dialog leaves the number unwritten.
            float f_value = 0.0f;
            d.GetInputFloat(f_value);
            value.SetFloat(f_value);
        });
    }
    case 160:
    case 161:
    case 162:
    {
        UPwChecklistMenuInputDlg dialog(p_layer, kDialogId, n_x, n_y);
        // The entries depend on item and ruler type, so they are built before the dialog is shown.
        dialog.BuildChecklist(n_item_id, n_ruler);
        return RunDialog(dialog, [&value](UPwChecklistMenuInputDlg& d) { value.SetInt(d.GetInputInt()); });
    }
    default: UException::Assert("false", "GetDlgInputValue", __FILE__, __LINE__); return false;
    }
}

bool RunPressedButton(const UChildMessage* p_msg, std::initializer_list<UDlgButtonAction> actions)
{
    // The child mail a button sends when it is pressed.
    constexpr int kMsgButtonPressed = 0x1002004;
    if (p_msg == nullptr || p_msg->Message != kMsgButtonPressed)
        return false;
    for (const UDlgButtonAction& action : actions)
    {
        // Null buttons are skipped, and the first matching id ends the search, so a later entry
        // with the same id does not run.
        if (action.pButton != nullptr && p_msg->ChildId == action.pButton->GetId())
        {
            action.fnAction();
            return true;
        }
    }
    return false;
}
