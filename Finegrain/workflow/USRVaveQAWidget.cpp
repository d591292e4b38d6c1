/*
 * Stacks the views in one column and starts and ends QA measurement through synchronous messages
 * to the manager. The first frame to arrive runs the entry sequence; slotEnterSRVaveMeas runs it
 * on every call, whatever m_bEntered holds. Destruction undoes the sequence.
 */
#include "USRVaveQAWidget.h"

#include "UObject.h"
#include "USRVaveCurveResultView.h"
#include "USRVaveQAImgViewWidget.h"
#include "UVelmoraSRCApp.h"

#include <QSizePolicy>
#include <QVBoxLayout>

namespace {
void SendToMeasManager(int message)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(USRVaveQAWidget::kMeasManagerId, message, 0, 0);
}
} // namespace

USRVaveQAWidget::USRVaveQAWidget(QWidget* middleWidget, QWidget* parent) : QFrame(parent), m_pMiddleWidget(middleWidget)
{
    m_pImgView = new USRVaveQAImgViewWidget(this);
    m_pCurveResultView = new USRVaveCurveResultView(this);
    QSizePolicy policy = m_pCurveResultView->sizePolicy();
    // A hidden curve view keeps its place in the layout, so the image does not change size when
    // the curves come and go.
    policy.setRetainSizeWhenHidden(true);
    m_pCurveResultView->setSizePolicy(policy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pImgView, 6);
    if (m_pMiddleWidget != nullptr)
        layout->addWidget(m_pMiddleWidget, 1);
    layout->addWidget(m_pCurveResultView, 4);
    connect(m_pCurveResultView, SIGNAL(sigHasMeasCurveData(bool)), this, SIGNAL(sigHasMeasCurveData(bool)));
}

USRVaveQAWidget::~USRVaveQAWidget()
{
    // Reverses the order of EnterQAMeasurement. The image view is still alive here, as child
    // widgets are deleted later by the base destructor.
    SendToMeasManager(kMsgEndQAMeas);
    m_pImgView->SetZufScreenActive(false);
    m_pImgView->DisplayZufScreen(false);
}

void USRVaveQAWidget::EnterQAMeasurement()
{
    m_pImgView->DisplayZufScreen(true);
    EnterSRCMeasurement(g_pVelmoraSRCApp);
    m_pImgView->SetZufScreenActive(true);
    SendToMeasManager(kMsgStartQAMeas);
    // The QA panel lists the results: the package's own result window
    // stays folded away instead of covering the image's corner.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kMeasLayerId, kMsgFoldResultWindow, 0, 0);
}

void USRVaveQAWidget::slotShowFrame(int, QPixmap tissue, QPixmap contrast)
{
    // The frame is shown first, so measurement starts with an image already handed to the view.
    m_pImgView->ShowFrame(tissue, contrast);
    if (!m_bEntered) {
        EnterQAMeasurement();
        m_bEntered = true;
    }
}

void USRVaveQAWidget::slotEnterSRVaveMeas()
{
    EnterQAMeasurement();
}
