#pragma once

#include "GaugeworkExport.h"
#include "UBaseDialog.h"

class UButton;
class UEditText;
class UPainter;
struct UChildMessage;

// The base of the small modal dialogs that ask a measurement item's value
// instead of a ruler: intelligent input is off while one exists, and the
// value is read with the getters once the dialog ended with OK.
class GAUGEWORK_EXPORT UMeasMenuInputDlg : public UBaseDialog
{
public:
    static constexpr int s_nImeManagerId = 0x1001003;
    static constexpr int s_nMsgIntelligentInput = 0x10000D5;
    static constexpr int s_nReqEnter = 0x1002043;

    UMeasMenuInputDlg(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UMeasMenuInputDlg() override;
    UMeasMenuInputDlg(const UMeasMenuInputDlg&) = delete;
    UMeasMenuInputDlg& operator=(const UMeasMenuInputDlg&) = delete;

    // The float value; the base leaves it alone.
    virtual void GetInputFloat(float& f_out);
    // The int value; -1 in the base.
    virtual int GetInputInt();

protected:
    // The translation of the key, never null.
    static const char* Tr(const char* sz_key);
    // Writes the text at (x, y) of the dialog in the dark character colour
    // of the system colours, with the dialog's font.
    void PaintText(UPainter* p_painter, int n_x, int n_y, const char* sz_text);
    // The Enter an edit of the dialog requests (s_nReqEnter) is taken as
    // OK; true then, false for any other request.
    bool AcceptOnEnter(const UChildMessage* p_request);
    // The bottom row's OK button (40 from the left) and Cancel button (153
    // from the right), 60 above the bottom of a dialog of the size, each of
    // the button size, captioned and with their tips.
    void CreateOkCancelButtons(short n_dlg_width, short n_dlg_height, short n_btn_width, short n_btn_height,
                               UButton*& p_ok, UButton*& p_cancel);
    // OK on a whole-number edit: a valid number goes to n_value and the
    // dialog ends with OK; otherwise the range warning (a key, translated)
    // is shown, the edit's text selected and focused and the cursor put on
    // the OK button.
    void AcceptIntEdit(UEditText* p_edit, int& n_value, const char* sz_range_warning, UButton* p_ok);
};
