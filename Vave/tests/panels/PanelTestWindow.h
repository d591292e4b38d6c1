#pragma once

// Stands in for the contrast program's main window under the panels: it
// lends its one measurement result view to whichever panel asks, as the
// window's slot does, and counts the requests.

#include "UVaveMeasResultView.h"

#include <QWidget>

class PanelTestWindow : public QWidget
{
    Q_OBJECT

public:
    PanelTestWindow();
    // The panels go before the view they borrow.
    ~PanelTestWindow() override;

    UVaveMeasResultView* GetView() const { return m_pView; }
    int Requests() const { return m_nRequests; }

public slots:
    void slotGetMeasResultView(UVaveMeasResultView*& view);

private:
    UVaveMeasResultView* m_pView;
    int m_nRequests = 0;
};
