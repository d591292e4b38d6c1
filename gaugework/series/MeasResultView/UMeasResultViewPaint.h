#pragma once

// Draws the cells of a result view window on its content panel: the
// panel's own painting, then each cell's fill, border and text at the
// table's margins.

#include "GaugeworkExport.h"
#include "UWidgetUIDelegate.h"

class UMeasResultViewGraph;

class GAUGEWORK_EXPORT UMeasResultViewPaint : public UWidgetUIDelegate
{
public:
    explicit UMeasResultViewPaint(UMeasResultViewGraph* p_graph);
    ~UMeasResultViewPaint() override;
    UMeasResultViewPaint(const UMeasResultViewPaint&) = delete;
    UMeasResultViewPaint& operator=(const UMeasResultViewPaint&) = delete;

    void Paint(UPainter* p_painter, UGraphObject* p_target) override;

private:
    UMeasResultViewGraph* m_pGraph;              // not owned
    UAbstractUIDelegate* m_pInner = nullptr;     // owned; never set today
};
