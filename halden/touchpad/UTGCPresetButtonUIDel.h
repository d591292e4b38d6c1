#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// Paints a TGC preset button: its background, then its curve icon centred;
// an icon larger than the button is shrunk into it keeping its aspect
// ratio.
class HALDEN_EXPORT UTGCPresetButtonUIDel : public UTouchPadButtonUIDel
{
public:
    UTGCPresetButtonUIDel() = default;
    ~UTGCPresetButtonUIDel() override = default;

    void PaintEvent(UGraphObject* target) override;
    void PaintPicture(UTouchPadButton* button) override;

    // The size an iw x ih picture is shrunk to in a b x c button, keeping
    // the aspect ratio (integer arithmetic).
    static void ReducedSize(int b, int c, int iw, int ih, int& width, int& height);

protected:
    using UTouchPadButtonUIDel::PaintPicture;
};
