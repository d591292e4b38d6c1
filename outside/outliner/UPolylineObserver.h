#pragma once

// The library's plain observer: draws the drawer's points as a polyline
// into the canvas with the drawer's pen, then the drawer's own marks
// (UOutliner::DrawMarks); each drawing clears the canvas first and is
// framed by one Start / Finish. The canvas stays its owner's and must outlive the observer.

#include "OutlinerExport.h"
#include "UDrawerObserver.h"

class UPointExport;

class OUTLINER_EXPORT UPolylineObserver : public UDrawerObserver
{
public:
    explicit UPolylineObserver(UPointExport* p_canvas) : m_pCanvas(p_canvas) {}

    void Update(const UOutliner& drawer) override;

private:
    UPointExport* m_pCanvas;
};
