#pragma once

#include "GaugeworkExport.h"
#include "UTouchPadButton.h"

class UMeasTouchPageExtend;

// The exit button of an extra measurement page: asks the page's extend
// and, when the extend agrees, asks its parents to close the page.
class GAUGEWORK_EXPORT UMeasTouchPadExitButton : public UTouchPadButton
{
public:
    // The request a page takes as "close this page".
    static constexpr int REQ_CLOSE_PAGE = 26589;

    UMeasTouchPadExitButton(UObject* parent, int id, int x, int y, int width, int height,
                            UMeasTouchPageExtend* extend);
    ~UMeasTouchPadExitButton() override;

    void MouseLBUp(UMessage* msg) override;

private:
    UMeasTouchPageExtend* m_pExtend;
};
