/*
 * Joins the function panel, the result table and a one-label notice, mostly by signals. A
 * published result group goes to the model, whose changes switch the panel's result buttons, and
 * to slotFollowDistanceOutcome, which decides whether the notice changes. The notice serves two
 * kinds of message, a distance line's problem and a dropped trace; the told serial, the told
 * channel and the trace flag record which one it holds. The remaining panel signals are passed on
 * unchanged.
 */
#include "USRVaveQAPanel.h"

#include "UMeasResultGroup.h"
#include "UMeasResultView.h"
#include "UMultiLineDelegate.h"
#include "UResultViewModel.h"
#include "USRCAnalysisManager.h"
#include "USRVaveQAFuncPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The vessel distance item of the measurement definitions, whose lines the
// analysis measures.
constexpr int kVesselDistanceItem = 132923;
// The package's reason for a trace it dropped: its outline encloses no pixel
// centre.
constexpr int kTraceEnclosesNoPixel = 1;
} // namespace

USRVaveQAPanel::USRVaveQAPanel(QWidget* parent) : QFrame(parent)
{
    m_pModel = new UResultViewModel(this);
    // A view does not take ownership of its delegate or model, so both get this panel as their
    // parent.
    m_pDelegate = new UMultiLineDelegate(this);
    m_pView = new UMeasResultView(this);
    m_pView->setItemDelegate(m_pDelegate);
    m_pView->setModel(m_pModel);
    m_pFuncPanel = new USRVaveQAFuncPanel(this);
    ApplyRulerTypeMap(m_pFuncPanel);
    // SIGNAL and SLOT signatures are matched as text at run time: a renamed slot still compiles,
    // and the connection then fails with only a warning.
    connect(m_pFuncPanel, SIGNAL(sigOnCurveMeasBtnClicked(bool)), this, SIGNAL(sigOnCurveMeasBtnClicked(bool)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_pFuncPanel, 4);
    layout->addWidget(m_pView, 6);
    // The analysis's own words, never laid out as rich text.
    m_pNotice = new QLabel(this);
    m_pNotice->setTextFormat(Qt::PlainText);
    m_pNotice->setWordWrap(true);
    m_pNotice->setStyleSheet("QLabel{color:#ffd000;background-color:transparent;}");
    m_pNotice->hide();
    layout->addWidget(m_pNotice);
    connect(m_pFuncPanel, SIGNAL(sigUpdateCurrentMeasResult(const UMeasResultGroup*)), m_pModel,
            SLOT(ResultDataChanged(const UMeasResultGroup*)));
    connect(m_pFuncPanel, SIGNAL(sigUpdateCurrentMeasResult(const UMeasResultGroup*)), this,
            SLOT(slotFollowDistanceOutcome(const UMeasResultGroup*)));
    connect(m_pFuncPanel, SIGNAL(sigTraceNotTaken(int)), this, SLOT(slotTraceNotTaken(int)));
    connect(m_pFuncPanel, SIGNAL(sigUpdateCurveResultView(void*)), this, SIGNAL(sigUpdateCurveResultView(void*)));
    connect(m_pFuncPanel, SIGNAL(sigShowRawCurve(bool)), this, SIGNAL(sigShowRawCurve(bool)));
    connect(m_pFuncPanel, SIGNAL(sigShowFittedCurve(bool)), this, SIGNAL(sigShowFittedCurve(bool)));
    connect(m_pModel, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)), this, SLOT(slotDataChanged()));
    connect(m_pModel, SIGNAL(columnsInserted(QModelIndex, int, int)), this, SLOT(slotDataChanged()));
    connect(m_pModel, SIGNAL(columnsRemoved(QModelIndex, int, int)), this, SLOT(slotDataChanged()));
    connect(m_pModel, SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(slotDataChanged()));
    connect(m_pModel, SIGNAL(rowsRemoved(QModelIndex, int, int)), this, SLOT(slotDataChanged()));
}

void USRVaveQAPanel::slotDataChanged()
{
    // Both counts must be positive: a table with three rows but no column counts as having no
    // results.
    const bool has = m_pModel->rowCount(QModelIndex()) > 0 && m_pModel->columnCount(QModelIndex()) > 0;
    m_pFuncPanel->UpdateResultBtns(has);
}

void USRVaveQAPanel::slotFollowDistanceOutcome(const UMeasResultGroup* group)
{
    if (group == nullptr)
        return;
    // A region listed: the trace dropped before it is told no more.
    if (m_bToldTrace && group->m_nMeasId != kVesselDistanceItem && !group->m_vecItem.empty())
    {
        m_bToldTrace = false;
        m_pNotice->hide();
    }
    if (group->m_nMeasId != kVesselDistanceItem)
        return;
    if (group->m_vecItem.empty()) {
        // The line the notice told of is gone.
        if (group->m_nChannel == m_nToldChannel)
            m_pNotice->hide();
        return;
    }
    // The serial tells one analysis from the next. If a group is published again with the serial
    // already told, say 7, the notice stays as it is, even if a trace message has replaced the
    // line's problem since. A serial of 0 matches the starting value, so nothing is told for it.
    std::uint32_t serial = 0;
    const std::string problem = USRCAnalysisManager::GetInstance()->GetDistanceProblem(serial);
    if (serial == m_nToldSerial)
        return;
    m_nToldSerial = serial;
    m_nToldChannel = group->m_nChannel;
    m_bToldTrace = false;
    if (problem.empty()) {
        m_pNotice->hide();
        return;
    }
    // The channel number is filled in first, so a percent sign in the problem text cannot be taken
    // for a place marker.
    m_pNotice->setText(tr("Line %1 was not measured: %2").arg(group->m_nChannel).arg(QString::fromStdString(problem)));
    m_pNotice->show();
}

void USRVaveQAPanel::slotTraceNotTaken(int why)
{
    if (why != kTraceEnclosesNoPixel)
        return;
    m_bToldTrace = true;
    // No line is told of now, so emptying the group of the line told before does not hide the
    // trace message. The told serial is kept, which stops that line's old outcome from coming
    // back.
    m_nToldChannel = -1;
    m_pNotice->setText(tr("The trace encloses no pixel."));
    m_pNotice->show();
}

void USRVaveQAPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Multiplying before dividing matters, since 3 / 35 alone is 0 in integers. A view 700 wide
    // gets columns of 60, 400 and 220, which leaves 20 free.
    m_pView->setColumnWidth(0, m_pView->width() * 3 / 35);
    m_pView->setColumnWidth(1, m_pView->width() * 20 / 35);
    m_pView->setColumnWidth(2, m_pView->width() * 11 / 35);
}
