#include "UVaveMeasResultView.h"

#include "UMeasResultGroup.h"
#include "UMeasResultView.h"
#include "UResultViewModel.h"
#include "UVaveMeasFuncPanel.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cstdint>
#include <iterator>

namespace
{
constexpr int kColumnParts = 35;
constexpr int kColumnShares[] = {3, 22, 9};
} // namespace

UVaveMeasResultView::UVaveMeasResultView(QWidget* parent)
    : QFrame(parent), m_pModel(new UResultViewModel(this)), m_pTable(new UMeasResultView(this)),
      m_pFuncPanel(new UVaveMeasFuncPanel(this))
{
    setStyleSheet("UVaveMeasResultView{background:transparent;border:1px solid #414141}");
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pFuncPanel, 3);
    layout->addWidget(m_pTable, 7);

    m_pTable->setModel(m_pModel);
    // The column rule gives the first column less than the header's own
    // minimum for the table's font.
    m_pTable->horizontalHeader()->setMinimumSectionSize(0);
    m_pTable->installEventFilter(this);

    SubscribeZufMessage(kMsgResultGroup);
    SubscribeZufMessage(kMsgStepEnded);
    SubscribeZufMessage(kMsgMeasuringLeft);
    SubscribeZufMessage(UVaveMeasFuncPanel::kMsgClearedAll);
}

// The observer base ends the subscriptions before the frame destroys the
// children, so no message reaches a half-destroyed view.
UVaveMeasResultView::~UVaveMeasResultView() = default;

void UVaveMeasResultView::StartDefaultMeas()
{
    StartChosenMeas();
}

void UVaveMeasResultView::StartChosenMeas()
{
    if (m_bStarting)
        return;
    m_bStarting = true;
    m_pFuncPanel->StartCheckedMeas();
    m_bStarting = false;
}

void UVaveMeasResultView::HandleZufMessage(int msgId, unsigned short, long long lParam)
{
    switch (msgId)
    {
    case kMsgStepEnded:
        if (isVisible())
            StartChosenMeas();
        break;
    case kMsgMeasuringLeft:
        emit sigMeasuringLeft();
        break;
    case UVaveMeasFuncPanel::kMsgClearedAll:
        // Unless measuring ended or another item was started since.
        if (isVisible() && lParam == m_pFuncPanel->StartsMade())
            StartChosenMeas();
        break;
    case kMsgResultGroup: {
        const auto* group = reinterpret_cast<const UMeasResultGroup*>(static_cast<intptr_t>(lParam));
        if (group != nullptr)
            m_pModel->ResultDataChanged(group);
        break;
    }
    default:
        break;
    }
}

bool UVaveMeasResultView::eventFilter(QObject* watched, QEvent* event)
{
    // The table follows the view's size through the layout, which may place
    // it only after the view's own resize (the first show): its own resize
    // is the one that tells its width.
    if (watched == m_pTable && event->type() == QEvent::Resize)
        FitColumns();
    return QFrame::eventFilter(watched, event);
}

void UVaveMeasResultView::FitColumns()
{
    const int width = m_pTable->width();
    for (int column = 0; column < static_cast<int>(std::size(kColumnShares)); ++column)
        m_pTable->setColumnWidth(column, width * kColumnShares[column] / kColumnParts);
}
