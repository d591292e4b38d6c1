/*
 * Tiles the image from the left edge over the scroll box's width, read at each paint so that it
 * follows resizing; an image 30 high fills down to 28.
 */
#include "UMeasResultViewFormTopLayerBackPaint.h"

#include "UImage.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewScrollArea.h"
#include "UPainter.h"
#include "URect.h"
#include "UScrollableCtrlBoxMeasResultView.h"

void UMeasResultViewFormTopLayerBackPaint::Paint(UPainter* p_painter, UGraphObject*)
{
    if (p_painter == nullptr || m_pImage == nullptr || m_pGraph == nullptr || m_pGraph->GetFrame() == nullptr)
        return;
    const int n_width = m_pGraph->GetFrame()->GetScrollBox()->GetWidth();
    p_painter->Fanning(URect(0, 0, n_width, m_pImage->Height() - 2), m_pImage);
}
