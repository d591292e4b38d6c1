#pragma once

#include "UMessageDialog.h"
#include "ZufGuiExport.h"

class UButton;
class UMultiText;

// A box with an optional icon, a text and one OK button: the warning,
// message and error boxes of the common dialog manager.
class ZUF_GUI_EXPORT UWarningDlg : public UMessageDialog
{
public:
    ~UWarningDlg() override;

    void SetLabel(const char* text);
    UMultiText* GetTextCtrl() const { return m_pText; }
    UButton* GetOkButton() const { return m_pOk; }

protected:
    friend class UCommonDlgManager;

    // The text area is textWidth x textHeight; a null icon or one without
    // width leaves the text at the left margin.
    UWarningDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight, const UImage* icon);

private:
    UMultiText* m_pText = nullptr;
    UButton* m_pOk = nullptr;
};
