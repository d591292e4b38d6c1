#pragma once

#include "HaldenExport.h"
#include "UTouchPadButtonUIDel.h"

// The layout editor's add buttons: the touch-panel button, then the icon
// read from the button's icon file, at its icon start position or centred.
// The file is read on every paint and released after it, so an icon file
// changed on disk shows at the next paint.
class HALDEN_EXPORT UTouchPadEditAddButtonUIDel : public UTouchPadButtonUIDel
{
public:
    void PaintEvent(UGraphObject* target) override;
};
