#pragma once

#include "UProgressWithTimeDlg.h"
#include "ZufGuiExport.h"

class UButton;

// The timed progress dialog that the user may cancel. A press of its
// Cancel button ends the loop state (ExitMsgLoop turns true) and leaves the
// dialog on screen until its owner deletes it.
class ZUF_GUI_EXPORT UProgressWithTimeAndCancelButtonDlg : public UProgressWithTimeDlg
{
public:
    UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y, const char* text,
                                        const char* title);
    UProgressWithTimeAndCancelButtonDlg(UObject* parent, int id, short x, short y, const char* title);
    ~UProgressWithTimeAndCancelButtonDlg() override;

    // Clicks of other children are ignored; other mail goes to the base.
    void HandleChildMessage(UChildMessage* mail) override;

    bool IsCancelled() const { return m_bCancelled; }
    void SetCancelled(bool cancelled) { m_bCancelled = cancelled; }
    // Null when the dialog's factory makes no buttons.
    UButton* GetCancelButton() const { return m_pCancel; }

private:
    void InitCancelButton();

    UButton* m_pCancel = nullptr;
    bool m_bCancelled;
};
