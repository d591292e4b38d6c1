#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadAbsSpec.h"

// The description of the add panel's return button.
class GAUGEWORK_EXPORT UTouchPadMeasAddPanelReturnBtnInfo : public UTouchpadAbsSpec
{
public:
    UTouchPadMeasAddPanelReturnBtnInfo() = default;
    ~UTouchPadMeasAddPanelReturnBtnInfo() override;

    UWidgetInfo* Clone() const override;
    // A return button with id -1 at (0, 0), of size 0 x 0.
    UWidget* Create(UGraphObject* parent) override;
    UTouchPadButton* CreateCustomAddButton(UObject* parent, int id, int x, int y, int width, int height) override;
};
