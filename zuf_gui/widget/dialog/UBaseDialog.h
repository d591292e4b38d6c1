#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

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
    ~UBaseDialog() override;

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

private:
    UCtrlAbstractFactory* m_pFactory;
    bool m_bActivateVoiceControl;
    bool m_bHasTitle;
};
