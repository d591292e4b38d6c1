#pragma once

// The automatic VTI overlay of one Zuvavir image: an automatic Zuvavir
// calculation that the registry makes while automatic VTI is on for the
// image. Readiness for the mouse is its editable state: its trace and
// mark canvases take the mouse exactly while it is ready.

#include "URulerAutoCalc.h"

class GAUGEWORK_EXPORT URulerKeenVTI : public URulerAutoCalc
{
public:
    URulerKeenVTI(const UGUID& img, UMeasView* p_view);

    const char* GetClassName() const override { return "URulerKeenVTI"; }
    void SetReadyToRspMouseEvent(bool b_ready) override;
};
