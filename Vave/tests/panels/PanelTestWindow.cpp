/*
 * Lends its one parentless view through the slot's reference argument, and deletes the child
 * panels itself because ~QWidget would do so only after the view is gone.
 */
#include "PanelTestWindow.h"

#include "UVaveCentreWidgetBase.h"

PanelTestWindow::PanelTestWindow() : m_pView(new UVaveMeasResultView(nullptr)) {}

PanelTestWindow::~PanelTestWindow()
{
    qDeleteAll(findChildren<UVaveCentreWidgetBase*>(QString(), Qt::FindDirectChildrenOnly));
    delete m_pView;
}

void PanelTestWindow::slotGetMeasResultView(UVaveMeasResultView*& view)
{
    ++m_nRequests;
    view = m_pView;
}
