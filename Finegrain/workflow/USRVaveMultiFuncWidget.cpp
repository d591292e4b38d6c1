/*
 * Shows one of two panels in the same column and passes their signals on as its own, so that
 * listeners connect to this widget and not to a panel that may be gone. The layout panel lives as
 * long as the column, while the QA panel is made on entering the mode and deleted on leaving it.
 */
#include "USRVaveMultiFuncWidget.h"

#include "USRVaveImgAdjustPanel.h"
#include "USRVaveQAFuncPanel.h"
#include "USRVaveQAPanel.h"

#include <QVBoxLayout>

USRVaveMultiFuncWidget::USRVaveMultiFuncWidget(QWidget* parent) : QFrame(parent)
{
    m_pImgAdjustPanel = new USRVaveImgAdjustPanel(this);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setAlignment(Qt::AlignTop);
    m_pLayout->addWidget(m_pImgAdjustPanel);
    connect(m_pImgAdjustPanel, SIGNAL(sigChangeImageLayout(int)), this, SIGNAL(sigChangeImageLayout(int)));
}

void USRVaveMultiFuncWidget::SetQAMode(bool on)
{
    if (on) {
        // Switching on twice keeps the existing panel, so its signals are not connected a second
        // time.
        if (m_pQAPanel == nullptr) {
            m_pQAPanel = new USRVaveQAPanel(this);
            m_pLayout->addWidget(m_pQAPanel);
            connect(m_pQAPanel, SIGNAL(sigOnCurveMeasBtnClicked(bool)), this, SIGNAL(sigOnCurveMeasBtnClicked(bool)));
            connect(m_pQAPanel, SIGNAL(sigUpdateCurveResultView(void*)), this,
                    SIGNAL(sigUpdateCurveResultView(void*)));
            connect(m_pQAPanel, SIGNAL(sigShowRawCurve(bool)), this, SIGNAL(sigShowRawCurve(bool)));
            connect(m_pQAPanel, SIGNAL(sigShowFittedCurve(bool)), this, SIGNAL(sigShowFittedCurve(bool)));
        }
        m_pQAPanel->show();
        m_pImgAdjustPanel->hide();
        return;
    }
    if (m_pQAPanel != nullptr) {
        m_pQAPanel->hide();
        m_pLayout->removeWidget(m_pQAPanel);
        // Deleting the panel also ends its connections. The pointer must be cleared, since it is
        // what tells the other methods whether a panel exists.
        delete m_pQAPanel;
        m_pQAPanel = nullptr;
    }
    m_pImgAdjustPanel->show();
}

void USRVaveMultiFuncWidget::slotUpdateCurveBtns(bool hasCurveData)
{
    // Outside QA mode there are no curve buttons, and the notice is dropped.
    if (m_pQAPanel != nullptr)
        m_pQAPanel->GetFuncPanel()->UpdateCurveBtns(hasCurveData);
}
