#pragma once

#include "UTouchPadButtonSpec.h"

// Describes the next-page button of a zone: it gets the next-page widget
// id and the fixed next-button height, whatever the element says.
class HALDEN_EXPORT UNextTouchPadButtonSpec : public UTouchPadButtonSpec
{
public:
    static constexpr int NEXT_PAGE_BUTTON_ID = 0x100402A;

    UNextTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    UNextTouchPadButtonSpec(const UNextTouchPadButtonSpec&) = default;
    UNextTouchPadButtonSpec& operator=(const UNextTouchPadButtonSpec&) = default;
    ~UNextTouchPadButtonSpec() override;

    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
};
