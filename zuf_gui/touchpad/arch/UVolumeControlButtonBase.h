#pragma once

#include "UFuncTouchPadButton.h"
#include "ZufGuiExport.h"

// The base of the touch panel's volume buttons: a function button whose
// concrete kinds say how they step the volume and show its level.
class ZUF_GUI_EXPORT UVolumeControlButtonBase : public UFuncTouchPadButton
{
public:
    UVolumeControlButtonBase(UObject* parent, int id, short x, short y, short width, short height);
    ~UVolumeControlButtonBase() override;
    UVolumeControlButtonBase(const UVolumeControlButtonBase&) = delete;
    UVolumeControlButtonBase& operator=(const UVolumeControlButtonBase&) = delete;

    // Changes the volume by the steps (negative: down).
    virtual void StepVolume(int steps) = 0;
    // Shows the current volume.
    virtual void RefreshVolume() = 0;
};
