#pragma once

#include "UGraphGroup.h"

class URect;

// The system layer of the touch pad: system-wide parts over the image area.
// It can hold the keyboard focus and paints nothing of its own.
class ZUF_GUI_EXPORT UTouchPadSysLayer : public UGraphGroup
{
public:
    // On the second screen, at the image area of the layout keys.
    UTouchPadSysLayer();
    // At (0, 0) of the parent, as large as the image area of the layout keys.
    explicit UTouchPadSysLayer(UObject* parent);
    ~UTouchPadSysLayer() override;
    UTouchPadSysLayer(const UTouchPadSysLayer&) = delete;
    UTouchPadSysLayer& operator=(const UTouchPadSysLayer&) = delete;

    const char* GetClassName() const override { return "UTouchPadSysLayer"; }

private:
    UTouchPadSysLayer(UObject* parent, const URect& area);
};
