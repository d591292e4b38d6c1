#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// Paints a dual-function button: its background, then its own picture
// centred.
class HALDEN_EXPORT UTouchPadDualFuncButtonUIDel : public UTouchPadButtonUIDel
{
public:
    UTouchPadDualFuncButtonUIDel() = default;
    ~UTouchPadDualFuncButtonUIDel() override = default;

    void PaintEvent(UGraphObject* target) override;
    void PaintPicture(UButton* button) override;
    using UTouchPadButtonUIDel::PaintPicture;
};
