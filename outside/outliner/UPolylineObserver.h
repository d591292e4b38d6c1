#pragma once

// The library's plain observer: draws the drawer's points as a polyline
// into the canvas with the drawer's pen, then the drawer's own marks
// (UOutliner::DrawMarks); each drawing clears the canvas first and is
// framed by one Start / Finish. Either on an export that stays its owner's
// and must outlive the observer, or on a piece of its own of a ruler's
// pattern-group canvas (UCanvasPieceExport).

#include "OutlinerExport.h"
#include "UDrawerObserver.h"

#include <memory>

class UBitPtnGroup;
class UCanvasPieceExport;
class UPointExport;

class OUTLINER_EXPORT UPolylineObserver : public UDrawerObserver
{
public:
    explicit UPolylineObserver(UPointExport* p_canvas);
    explicit UPolylineObserver(UBitPtnGroup* p_group);
    ~UPolylineObserver() override;

    void Update(const UOutliner& drawer) override;

    UPointExport* GetCanvas() const { return m_pCanvas; }

private:
    std::unique_ptr<UCanvasPieceExport> m_pOwnCanvas;
    UPointExport* m_pCanvas;
};
