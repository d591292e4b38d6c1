#pragma once

// Paints the form view's title bar: its image tiled across the frame.

#include "GaugeworkExport.h"
#include "UAbstractUIDelegate.h"

class UImage;
class UMeasResultViewGraph;

class GAUGEWORK_EXPORT UMeasResultViewFormTopLayerBackPaint : public UAbstractUIDelegate
{
public:
    UMeasResultViewFormTopLayerBackPaint(const UImage* p_image, UMeasResultViewGraph* p_graph)
        : m_pImage(p_image), m_pGraph(p_graph)
    {
    }

    void Paint(UPainter* p_painter, UGraphObject* p_target) override;

private:
    const UImage* m_pImage;        // the icon library's
    UMeasResultViewGraph* m_pGraph; // not owned
};
