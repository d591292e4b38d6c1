#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UCtrlAbstractFactory;

// The base of every dialog: a widget with an optional title bar, a control
// factory for its controls and the hooks its modal loop calls as the loop
// starts and ends.
class ZUF_GUI_EXPORT UBaseDialog : public UWidget
{
public:
    static constexpr unsigned long RTN_ID_OK = 0x1004001;
    static constexpr unsigned long RTN_ID_CANCEL = 0x1004002;

    UBaseDialog(UObject* parent, int id, short x, short y, short width, short height,
                UCtrlAbstractFactory* factory = nullptr, bool hasTitle = true);
    // A dialog under the system layer.
    UBaseDialog(int id, short x, short y, short width, short height, UCtrlAbstractFactory* factory, bool hasTitle);
    ~UBaseDialog() override;

    // Published when a dialog has become visible (lParam: the dialog), as a
    // modal run starts (lParam: the dialog's id) and as it ends.
    static constexpr int MSG_DIALOG_SHOWN = 0x1000051;
    static constexpr int MSG_MODAL_STARTED = 0x1000052;
    static constexpr int MSG_MODAL_ENDED = 0x1000053;

    // Shows the dialog and, once it is visible, publishes MSG_DIALOG_SHOWN.
    void Show() override;
    // Runs the dialog modally: publishes MSG_MODAL_STARTED, shows it, runs a
    // nested message loop until OnOK, OnCancel or EndDialog ends it, hides
    // it and returns the result. Before the program has set its system
    // state no loop can run: the dialog is not shown and the result is
    // RTN_ID_CANCEL.
    virtual unsigned long DoModal();
    virtual void OnOK();
    virtual void OnCancel();
    // The program quit under the modal loop.
    virtual void OnQuitMsgLoop();
    // True once the dialog has ended (or while it does not run).
    virtual bool ExitMsgLoop();
    // Sees each message of the modal loop; true consumes it. The base keeps
    // none.
    virtual bool FilterMessage(UMessage* msg);
    // The OK and Cancel buttons' clicks end the dialog.
    void HandleChildMessage(UChildMessage* mail) override;
    unsigned long GetResult() const { return m_dwResult; }

    int GetType() const override { return 13; }
    // A dialog answers its own flag, which starts false.
    bool NeedReverseColorStoreage() override;

    // Called by the modal loop as it starts and as it ends; the base does
    // nothing.
    virtual void OnBeginInnerMsgLoop() {}
    virtual void OnEndInnerMsgLoop() {}

    // At least as wide as the screen and at least as high as the screen
    // less the footer.
    bool IsFullScreenDialog();
    bool HasTitle() const { return m_bHasTitle; }
    UCtrlAbstractFactory* GetFactory() const { return m_pFactory; }
    // Whether a voice-control processor is made when the dialog opens;
    // starts from the layout key.
    bool GetActivateVoiceControlFunction() const { return m_bActivateVoiceControl; }
    void SetActivateVoiceControlFunction(bool activate) { m_bActivateVoiceControl = activate; }

protected:
    // Ends the modal loop with the result.
    void EndDialog(unsigned long result);

private:
    // Bit 0: the modal loop is to keep running.
    int32_t m_nLoopState = 0;
    unsigned long m_dwResult = 0;
    UCtrlAbstractFactory* m_pFactory;
    bool m_bActivateVoiceControl;
    bool m_bHasTitle;
};
