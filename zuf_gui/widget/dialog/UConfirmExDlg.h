#pragma once

#include "UMessageDialog.h"
#include "ZufGuiExport.h"

class UButton;
class UMultiText;

// A question box with Yes, No and Cancel; Yes is the default button. Only
// the common dialog manager builds it.
class ZUF_GUI_EXPORT UConfirmExDlg : public UMessageDialog
{
public:
    static constexpr unsigned long RTN_ID_YES = 0x100402C;
    static constexpr unsigned long RTN_ID_NO = 0x100402D;

    ~UConfirmExDlg() override;

    void SetLabel(const char* text);
    void SetButtonCaption(const char* yesCaption, const char* noCaption, const char* cancelCaption);
    // 1 Yes, 0 Cancel, -1 No becomes the default button (focus and cursor);
    // other values are reported and change nothing.
    void SetDefaultYes(int which);
    // Cancel cancels; Yes and No end the box with their ids.
    void HandleChildMessage(UChildMessage* mail) override;
    UMultiText* GetTextCtrl() const { return m_pText; }
    UButton* GetYesButton() const { return m_pYes; }
    UButton* GetNoButton() const { return m_pNo; }
    UButton* GetCancelButton() const { return m_pCancel; }

private:
    friend class UCommonDlgManager;
    friend class UConfirmExDlgTestAccess;

    UConfirmExDlg(UObject* parent, int id, short x, short y, short textWidth, short textHeight,
                  const char* yesCaption, const char* noCaption, const char* cancelCaption);

    UMultiText* m_pText = nullptr;
    UButton* m_pYes = nullptr;
    UButton* m_pNo = nullptr;
    UButton* m_pCancel = nullptr;
};
