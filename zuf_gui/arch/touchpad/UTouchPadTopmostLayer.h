#pragma once

#include "UGraphGroup.h"

class URect;

// The touch-pad layer above the image area's other layers.
class ZUF_GUI_EXPORT UTouchPadTopmostLayer : public UGraphGroup
{
public:
    // On the second screen, at the area of the layout keys.
    UTouchPadTopmostLayer();
    ~UTouchPadTopmostLayer() override;
    UTouchPadTopmostLayer(const UTouchPadTopmostLayer&) = delete;
    UTouchPadTopmostLayer& operator=(const UTouchPadTopmostLayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadTopmostLayer"; }

private:
    explicit UTouchPadTopmostLayer(const URect& area);
};
