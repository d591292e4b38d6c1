#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

class UEditText;
class UGraphObject;
class UWidget;

// The small modal dialog that asks for a password: a field that shows one
// "*" per character, OK and Cancel, and a line telling whether Caps Lock is
// on. The caller runs it and then checks the entry against the stored
// credential of the setting it guards (UPWDCredential's form).
//
// The layout comes from a view hook that the program installs: it makes the
// controls as children of the dialog and hands them over with the setters.
// Without a hook the dialog is reported, stays unbuilt, and DoModal ends at
// once with Cancel.
//
// The entry is never logged; it is wiped from the field after a check and
// when the dialog goes.
class ZUF_GUI_EXPORT UPWDDlg : public UBaseDialog
{
public:
    using ViewCreator = void (*)(UGraphObject* dialog);
    static ViewCreator m_pViewCreator;

    // Published by the keyboard: wParam 1 Caps Lock on, any other value off.
    static constexpr int MSG_CAPS_LOCK = 0x1000020;
    // Asked of the keyboard object 0x1000004 with wParam 9: non-zero while
    // Caps Lock is on.
    static constexpr int kKeyboardId = 0x1000004;
    static constexpr int MSG_KEYBOARD_STATE = 0x1001080;

    UPWDDlg(UObject* parent, int id, short x, short y);
    UPWDDlg();
    ~UPWDDlg() override;

    unsigned long DoModal() override;

    // True when the dialog ended with OK and the entry matches the stored
    // credential; the entry is wiped afterwards.
    bool CheckCommonPWD(const char* credential);
    // The entry when the dialog ended with OK (until a check wipes it),
    // otherwise null.
    const char* GetString();

    bool IsBuilt() const { return m_bBuilt; }
    bool GetCapsLock() const { return m_bCapsLock; }

    // For the view hook.
    void SetPasswordEdit(UEditText* edit) { m_pEdit = edit; }
    void SetOKButton(UGraphObject* button) { m_pOK = button; }
    void SetCancelButton(UGraphObject* button) { m_pCancel = button; }
    void SetCapsLockLabel(UWidget* label) { m_pCapsLabel = label; }
    UEditText* GetPasswordEdit() const { return m_pEdit; }
    UWidget* GetCapsLockLabel() const { return m_pCapsLabel; }

protected:
    void HandleSyncMessage(UMessage* msg) override;

private:
    void Initialize();
    void OnCapsLock(bool on);
    void WipeEntry();

    UEditText* m_pEdit = nullptr;
    UGraphObject* m_pOK = nullptr;
    UGraphObject* m_pCancel = nullptr;
    UWidget* m_pCapsLabel = nullptr;
    bool m_bCapsLock = false;
    bool m_bBuilt = false;
};
