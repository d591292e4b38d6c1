#pragma once

#include "UGraphGroup.h"

class URect;

// The touch-pad layer of the shadow's own controls, over the image area.
class ZUF_GUI_EXPORT UTouchPadShadowUILayer : public UGraphGroup
{
public:
    // On the second screen, at the area of the layout keys.
    UTouchPadShadowUILayer();
    ~UTouchPadShadowUILayer() override;
    UTouchPadShadowUILayer(const UTouchPadShadowUILayer&) = delete;
    UTouchPadShadowUILayer& operator=(const UTouchPadShadowUILayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadShadowUILayer"; }

private:
    explicit UTouchPadShadowUILayer(const URect& area);
};
