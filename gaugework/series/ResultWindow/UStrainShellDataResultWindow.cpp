/*
 * Paints the inherited rows with the shell pen; without a painter nothing is drawn.
 */
#include "UStrainShellDataResultWindow.h"

void UStrainShellDataResultWindow::Paint(UPainter* p_painter)
{
    if (p_painter != nullptr)
        PaintRows(p_painter, s_nShellPen, true);
}
