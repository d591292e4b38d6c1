#pragma once

#include "UMessageDialog.h"
#include "ZufGuiExport.h"

class UButton;
class UMultiText;

// A question box: the confirmation icon, a text and OK and Cancel buttons,
// OK the default button. Built by the common dialog manager.
class ZUF_GUI_EXPORT UConfirmDlg : public UMessageDialog
{
public:
    ~UConfirmDlg() override;

    void SetLabel(const char* text);
    void SetButtonCaption(const char* okCaption, const char* cancelCaption);
    // True: OK is the default button, false: Cancel; it takes the focus and
    // the cursor.
    void SetDefaultOk(bool ok);
    UMultiText* GetTextCtrl() const { return m_pText; }
    UButton* GetOkButton() const { return m_pOk; }
    UButton* GetCancelButton() const { return m_pCancel; }

protected:
    friend class UCommonDlgManager;

    // The text area is textWidth x textHeight; the box grows around it.
    UConfirmDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight, const char* okCaption,
                const char* cancelCaption);

private:
    UMultiText* m_pText = nullptr;
    UButton* m_pOk = nullptr;
    UButton* m_pCancel = nullptr;
};
