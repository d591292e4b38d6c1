/*
 * Switches the centre area between the base widget and a quality analysis widget that lives only
 * while that mode is on. Both show the frames of one shared player bar, so a mode change reroutes
 * the bar's frame signal, swaps the visible widget, sets the controller's frame mode and then
 * jumps to the current frame again. The curve slots pass their commands straight to the analysis
 * widget's result view.
 */
#include "USRVaveCenterWidget.h"

#include "USRCAnalysisManager.h"
#include "USRVaveBaseWidget.h"
#include "USRVaveCurveResultView.h"
#include "USRVavePlayerController.h"
#include "USRVavePlayerWidget.h"
#include "USRVaveQAWidget.h"

#include <QVBoxLayout>

USRVaveCenterWidget::USRVaveCenterWidget(QWidget* parent) : QFrame(parent)
{
    USRCAnalysisManager* manager = USRCAnalysisManager::GetInstance();
    m_pPlayerController = new USRVavePlayerController(this);
    m_pPlayerController->SetExamData(&manager->GetExam());
    m_pPlayerWidget = new USRVavePlayerWidget(m_pPlayerController, this);
    m_pPlayerWidget->Init();
    m_pPlayerWidget->setStyleSheet("background-color:black;");
    m_pBaseWidget = new USRVaveBaseWidget(m_pPlayerWidget, this);
    m_pLayout = new QVBoxLayout(this);
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pLayout->addWidget(m_pBaseWidget);
    // Connected before the first jump below, so that a frame sent out by that jump already has a
    // receiver.
    connect(m_pPlayerWidget, SIGNAL(sigShowFrame(int, QPixmap, QPixmap)), m_pBaseWidget,
            SLOT(slotShowFrame(int, QPixmap, QPixmap)));
    // An index of -1 stands for no current frame; the player then starts at frame 0.
    const int frame = manager->GetCurFrameIndex();
    m_pPlayerWidget->JumpToFrame(frame == -1 ? 0 : frame, 0);
}

void USRVaveCenterWidget::SetQAMode(bool on)
{
    if (on) {
        const bool created = m_pQAWidget == nullptr;
        if (created)
            m_pQAWidget = new USRVaveQAWidget(m_pPlayerWidget, this);
        // The base widget must stop receiving frames here, or it would go on drawing them while
        // hidden.
        disconnect(m_pPlayerWidget, SIGNAL(sigShowFrame(int, QPixmap, QPixmap)), m_pBaseWidget,
                   SLOT(slotShowFrame(int, QPixmap, QPixmap)));
        // Unique: entering twice neither routes a frame twice nor repeats
        // the signal twice.
        connect(m_pPlayerWidget, SIGNAL(sigShowFrame(int, QPixmap, QPixmap)), m_pQAWidget,
                SLOT(slotShowFrame(int, QPixmap, QPixmap)), Qt::UniqueConnection);
        connect(m_pQAWidget, SIGNAL(sigHasMeasCurveData(bool)), this, SIGNAL(sigHasMeasCurveData(bool)),
                Qt::UniqueConnection);
        if (created)
            m_pLayout->addWidget(m_pQAWidget);
        m_pBaseWidget->hide();
        m_pQAWidget->show();
        m_pPlayerController->SetFrameMode(USRVavePlayerController::kModeQualityAnalysis);
        // The jump comes last, once the connection and the frame mode are switched, so that its
        // frame goes to the analysis widget and is made in the new mode.
        m_pPlayerWidget->JumpToFrame(m_pPlayerWidget->currentFrameNumber(), 0);
        return;
    }
    // The bar goes back to the base widget before the analysis widget is deleted below: a widget
    // deletes its children, and a bar still parented there would go with it.
    m_pBaseWidget->RestorePlayerWidget();
    if (m_pQAWidget != nullptr)
        disconnect(m_pPlayerWidget, SIGNAL(sigShowFrame(int, QPixmap, QPixmap)), m_pQAWidget,
                   SLOT(slotShowFrame(int, QPixmap, QPixmap)));
    connect(m_pPlayerWidget, SIGNAL(sigShowFrame(int, QPixmap, QPixmap)), m_pBaseWidget,
            SLOT(slotShowFrame(int, QPixmap, QPixmap)), Qt::UniqueConnection);
    if (m_pQAWidget != nullptr) {
        m_pLayout->removeWidget(m_pQAWidget);
        delete m_pQAWidget;
        // The curve slots and the next entry test this pointer: null makes the slots do nothing
        // and the next entry build a new widget.
        m_pQAWidget = nullptr;
    }
    m_pPlayerController->SetFrameMode(USRVavePlayerController::kModeImage);
    m_pBaseWidget->show();
    m_pPlayerWidget->JumpToFrame(m_pPlayerWidget->currentFrameNumber(), 0);
}

void USRVaveCenterWidget::slotChangeImageLayout(int nLayout)
{
    m_pBaseWidget->SetImageLayout(nLayout);
}

void USRVaveCenterWidget::slotOnCurveMeasBtnClicked(bool bOn)
{
    if (m_pQAWidget != nullptr)
        m_pQAWidget->GetCurveResultView()->OnCurveMeasBtnClicked(bOn);
}

void USRVaveCenterWidget::slotUpdateCurveResultView(void* p)
{
    if (m_pQAWidget != nullptr)
        m_pQAWidget->GetCurveResultView()->UpdateCurveResultView(p);
}

void USRVaveCenterWidget::slotShowRawCurve(bool bShow)
{
    if (m_pQAWidget != nullptr)
        m_pQAWidget->GetCurveResultView()->ShowRawCurve(bShow);
}

void USRVaveCenterWidget::slotShowFittedCurve(bool bShow)
{
    if (m_pQAWidget != nullptr)
        m_pQAWidget->GetCurveResultView()->ShowFittedCurve(bShow);
}
