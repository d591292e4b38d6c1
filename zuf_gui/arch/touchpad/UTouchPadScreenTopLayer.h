#pragma once

#include "UGraphGroup.h"

// The top layer of the touch pad, over the whole second screen.
class ZUF_GUI_EXPORT UTouchPadScreenTopLayer : public UGraphGroup
{
public:
    // On the second screen, at (0, 0), as large as the second screen of the
    // layout information.
    UTouchPadScreenTopLayer();
    ~UTouchPadScreenTopLayer() override;
    UTouchPadScreenTopLayer(const UTouchPadScreenTopLayer&) = delete;
    UTouchPadScreenTopLayer& operator=(const UTouchPadScreenTopLayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadScreenTopLayer"; }
};
