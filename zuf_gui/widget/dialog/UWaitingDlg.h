#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

class UMultiText;

// A notice shown while the main thread is busy: a title bar over a text.
// It is shown and repainted at once, never run modally; ZufWaitingDlg
// builds it.
class ZUF_GUI_EXPORT UWaitingDlg : public UBaseDialog
{
public:
    ~UWaitingDlg() override;

    // A null text changes nothing.
    void SetLabel(const char* text);
    // Null when the default control factory makes no texts.
    UMultiText* GetTextCtrl() const { return m_pText; }

private:
    friend class ZufWaitingDlg;

    // The text area is textWidth x textHeight, with 15 pixels around it and
    // the title bar above.
    UWaitingDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight);

    UMultiText* m_pText = nullptr;
};
