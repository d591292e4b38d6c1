/*
 * Removes the rulers before passing on a new size, which the proxy takes as edges rather than
 * width and height.
 */
#include "UAnatomyMMeasView.h"

#include "UMeasViewUIProxy.h"

void UAnatomyMMeasView::ChangeSize(const UGUID& /*img*/, int x, int y, int w, int h)
{
    RemoveAllRuler(false, false, false);
    if (m_pUIProxy != nullptr)
        m_pUIProxy->ChangeViewSize(URect(x, y, x + w, y + h));
}
