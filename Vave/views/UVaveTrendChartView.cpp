#include "UVaveTrendChartView.h"

#include "UFittingMarkItem.h"
#include "UVaveExamDataMng.h"

#include <QChart>
#include <QCursor>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QTimer>

UVaveTrendChartView::UVaveTrendChartView(QWidget* parent) : QChartView(parent), m_pRepeatTimer(new QTimer(this))
{
    connect(m_pRepeatTimer, SIGNAL(timeout()), this, SLOT(onTimerTimeout()));
}

void UVaveTrendChartView::setChart(QtCharts::QChart* chart)
{
    QtCharts::QChart* previous = this->chart();
    QChartView::setChart(chart);
    if (previous != chart)
        delete previous;
}

void UVaveTrendChartView::mousePressEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_bPressed = true;
    m_pRepeatTimer->start(kRepeatMs);
    if (chart() != nullptr && chart()->plotArea().contains(event->pos()))
        emit sigChangePts(chart()->mapToValue(event->pos()));
    QChartView::mousePressEvent(event);
}

void UVaveTrendChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bPressed && chart() != nullptr && chart()->plotArea().contains(event->pos()))
    {
        emit sigChangePts(chart()->mapToValue(event->pos()));
        return;
    }
    QChartView::mouseMoveEvent(event);
}

void UVaveTrendChartView::mouseReleaseEvent(QMouseEvent* event)
{
    m_bPressed = false;
    QChartView::mouseReleaseEvent(event);
}

void UVaveTrendChartView::onTimerTimeout()
{
    if (!m_bPressed)
    {
        m_pRepeatTimer->stop();
        return;
    }
    const QPoint at = mapFromGlobal(QCursor::pos());
    QMouseEvent press(QEvent::MouseButtonPress, at, QCursor::pos(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    mousePressEvent(&press);
}

void UVaveTrendChartView::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    UpdateFittingMarks();
}

void UVaveTrendChartView::UpdateFittingMarks()
{
    delete m_pStartMark;
    m_pStartMark = nullptr;
    delete m_pEndMark;
    m_pEndMark = nullptr;
    const float rate = static_cast<float>(UVaveExamDataMng::GetInstance()->GetFrameRate());
    if (chart() == nullptr || scene() == nullptr || rate <= 0)
        return;
    const float start = UVaveExamDataMng::GetInstance()->GetFitStartPage() / rate;
    const float end = UVaveExamDataMng::GetInstance()->GetFitEndPage() / rate;
    m_pStartMark = new UFittingMarkItem(chart()->mapToPosition(QPointF(start, 0)));
    m_pEndMark = new UFittingMarkItem(chart()->mapToPosition(QPointF(end, 0)));
    scene()->addItem(m_pStartMark);
    scene()->addItem(m_pEndMark);
}
