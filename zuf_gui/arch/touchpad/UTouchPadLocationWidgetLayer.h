#pragma once

#include "UGraphGroup.h"

class URect;

// The touch-pad layer of the location widgets, over the image area.
class ZUF_GUI_EXPORT UTouchPadLocationWidgetLayer : public UGraphGroup
{
public:
    // On the second screen, at the area of the layout keys.
    UTouchPadLocationWidgetLayer();
    ~UTouchPadLocationWidgetLayer() override;
    UTouchPadLocationWidgetLayer(const UTouchPadLocationWidgetLayer&) = delete;
    UTouchPadLocationWidgetLayer& operator=(const UTouchPadLocationWidgetLayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadLocationWidgetLayer"; }

private:
    explicit UTouchPadLocationWidgetLayer(const URect& area);
};
