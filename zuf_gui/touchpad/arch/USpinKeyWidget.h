#pragma once

#include "USpinKeyListener.h"
#include "UTouchPadActionInterface.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

// A touch-panel widget that takes the spin keys and the up/down key when it
// is the touch-panel resource manager's container, and hands each to the
// bottom button of the first five key columns it addresses.
class ZUF_GUI_EXPORT USpinKeyWidget : public UWidget, public UTouchPadActionInterface, public USpinKeyListener
{
public:
    static constexpr int kSpinKeys = 5;

    USpinKeyWidget(UGraphObject* parent, int id, short x, short y, short width, short height);
    ~USpinKeyWidget() override;
    USpinKeyWidget(const USpinKeyWidget&) = delete;
    USpinKeyWidget& operator=(const USpinKeyWidget&) = delete;

    bool IsActive() override;
    void OnSpinAction(UMessage* msg) override;
    void OnSpin(UMessage* msg) override;
    void OnUpDown(UMessage* msg) override;
    void InitBottomButtonArray() override;

private:
    void ToBottomButton(int which_key, UMessage* msg);
};
