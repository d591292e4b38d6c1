#pragma once

#include "UAbstractZoomScrnPicCtrl.h"
#include "ZufGuiExport.h"

class UButton;
class UMouseResApplicant;

// The zoomed picture with a "Return" button. The button, or the published
// close message, tells a proxy object to close the view; the control holds
// the mouse while it lives.
class ZUF_GUI_EXPORT UZoomScrnPicCtrl : public UAbstractZoomScrnPicCtrl
{
public:
    static constexpr int kExitButtonId = 0x1004002;
    // Posted to the proxy, and the published message the control answers.
    static constexpr int MSG_CLOSE = 0x1000008;

    UZoomScrnPicCtrl(UObject* parent, int id, short x, short y, short width, short height, UObject* proxy);
    ~UZoomScrnPicCtrl() override;

    void SetReturnBtnVisible(bool visible) override;
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSubscribedMessage(UMessage* msg) override;

    UButton* GetExitButton() const { return m_pExitBtn; }

private:
    void CloseProxy();

    UButton* m_pExitBtn;
    UObject* m_pProxy;
    UMouseResApplicant* m_pMouseApplicant;
};
