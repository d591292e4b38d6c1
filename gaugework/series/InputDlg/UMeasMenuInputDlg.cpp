/*
 * Gives the input dialogs their common behaviour: switching intelligent input, translating and
 * painting text, the button row, and ways to accept. A derived dialog creates its buttons in its
 * constructor, routes child requests through AcceptOnEnter and overrides the getter that fits its
 * value.
 */
#include "UMeasMenuInputDlg.h"

#include "NLSTranslate.h"
#include "RudevUrudev.h"
#include "UButton.h"
#include "UChildMessage.h"
#include "UColorGroup.h"
#include "UEditText.h"
#include "UPainter.h"
#include "USelectionPromptManager.h"
#include "UString.h"

#include <cstdlib>
#include <cstring>

UMeasMenuInputDlg::UMeasMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, short n_width,
                                     short n_height)
    : UBaseDialog(p_parent, n_id, n_x, n_y, n_width, n_height, nullptr, true)
{
    // Pairs with the destructor, which sends the same message with 1 as its last argument to
    // switch the input back on.
    SendSyncMessage(s_nImeManagerId, s_nMsgIntelligentInput, 0, 0);
}

UMeasMenuInputDlg::~UMeasMenuInputDlg() { SendSyncMessage(s_nImeManagerId, s_nMsgIntelligentInput, 0, 1); }

void UMeasMenuInputDlg::GetInputFloat(float&) {}

int UMeasMenuInputDlg::GetInputInt() { return -1; }

const char* UMeasMenuInputDlg::Tr(const char* sz_key)
{
    // NLSTranslate takes a non-const pointer, hence the cast.
    const char* sz_text = NLSTranslate(const_cast<char*>(sz_key));
    return sz_text != nullptr ? sz_text : "";
}

void UMeasMenuInputDlg::PaintText(UPainter* p_painter, int n_x, int n_y, const char* sz_text)
{
    if (p_painter == nullptr || sz_text == nullptr)
        return;
    const UColorGroup* p_colours = RudevUrudev::GetSysColorGroup();
    // Without a system colour group the pen colour falls back to 0.
    p_painter->SetPenColor(p_colours != nullptr ? p_colours->GetSysColor(UString("COLOR_CHAR_DARK")) : 0u);
    if (GetTextFont() != nullptr)
        p_painter->SetFont(GetTextFont());
    p_painter->WriteString(n_x, n_y, sz_text, static_cast<int>(std::strlen(sz_text)));
}

bool UMeasMenuInputDlg::AcceptOnEnter(const UChildMessage* p_request)
{
    if (p_request == nullptr || p_request->Message != s_nReqEnter)
        return false;
    OnOK();
    return true;
}

void UMeasMenuInputDlg::CreateOkCancelButtons(short n_dlg_width, short n_dlg_height, short n_btn_width,
                                              short n_btn_height, UButton*& p_ok, UButton*& p_cancel)
{
    p_ok = new UButton(this, RTN_ID_OK, 40, n_dlg_height - 60, n_btn_width, n_btn_height);
    p_ok->SetCaption(Tr("OK"));
    p_ok->SetTip(Tr("Press [Set] to save the setup"));
    // Cancel is placed from the right edge: a 130 wide button starting 153 before it leaves a
    // margin of 23.
    p_cancel = new UButton(this, RTN_ID_CANCEL, n_dlg_width - 153, n_dlg_height - 60, n_btn_width, n_btn_height);
    p_cancel->SetCaption(Tr("Cancel"));
    p_cancel->SetTip(Tr("Press [Set] to cancel the setup"));
}

void UMeasMenuInputDlg::AcceptIntEdit(UEditText* p_edit, int& n_value, const char* sz_range_warning, UButton* p_ok)
{
    // Validity is tested before the conversion, because atoi gives 0 for text that is no number.
    // n_value changes only for valid input. Neither the edit nor the OK button may be null.
    if (p_edit->IsDataValid())
    {
        n_value = std::atoi(p_edit->GetCaption());
        // The base version is named outright, so a derived OnOK that calls this method is not
        // entered again.
        UBaseDialog::OnOK();
        return;
    }
    ZufMessageBox(Tr(sz_range_warning), "Warning");
    p_edit->SetAllSelected();
    p_edit->RequestToBeFocus();
    MoveCursorToItemCenter(p_ok);
}
