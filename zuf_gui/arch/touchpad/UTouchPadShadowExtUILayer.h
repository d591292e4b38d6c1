#pragma once

#include "UGraphGroup.h"

class URect;

// The touch-pad layer of the shadow's extended controls, over the extended
// shadow area.
class ZUF_GUI_EXPORT UTouchPadShadowExtUILayer : public UGraphGroup
{
public:
    // On the second screen, at the area of the layout keys.
    UTouchPadShadowExtUILayer();
    ~UTouchPadShadowExtUILayer() override;
    UTouchPadShadowExtUILayer(const UTouchPadShadowExtUILayer&) = delete;
    UTouchPadShadowExtUILayer& operator=(const UTouchPadShadowExtUILayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadShadowExtUILayer"; }

private:
    explicit UTouchPadShadowExtUILayer(const URect& area);
};
