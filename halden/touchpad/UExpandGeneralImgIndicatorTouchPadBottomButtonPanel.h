#pragma once

#include "HaldenExport.h"
#include "UTouchPadDropDownBox.h"

// The panel of an expanding bottom button: one row per function, with its
// name and current value. Others hear when it shows (0x100009B) and when it
// goes (0x100009C), with its address.
class HALDEN_EXPORT UExpandGeneralImgIndicatorTouchPadBottomButtonPanel : public UTouchPadDropDownBox
{
public:
    static constexpr int kType = 137;
    enum : int
    {
        PUB_PANEL_SHOWN = 0x100009B,
        PUB_PANEL_GOING = 0x100009C,
    };

    UExpandGeneralImgIndicatorTouchPadBottomButtonPanel(UGraphObject* target, int count);
    ~UExpandGeneralImgIndicatorTouchPadBottomButtonPanel() override;

    int GetType() const override { return kType; }
    void Show() override;
};
