#include "UVaveTrendChartView.h"

#include "UFittingMarkItem.h"
#include "UVaveExamDataMng.h"

#include <QChart>
#include <QCursor>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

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

int UVaveTrendChartView::LeastHeight() const
{
    QtCharts::QChart* shown = chart();
    // The chart's own layout follows a change of its axes (a title, a
    // range) at the next turn of the event loop: it is brought up to date
    // first.
    shown->layout()->activate();
    // The plot area holds a label's box between each two ticks of a
    // vertical axis: a text item of the labels' font laid out as the chart
    // lays out its labels, with half a pixel of margin round the text.
    qreal plot = 0;
    for (QtCharts::QAbstractAxis* axis : shown->axes(Qt::Vertical))
    {
        const auto* values = qobject_cast<const QtCharts::QValueAxis*>(axis);
        if (values == nullptr || !values->isVisible() || !values->labelsVisible())
            continue;
        QGraphicsTextItem label;
        label.document()->setDocumentMargin(0.5);
        label.setFont(values->labelsFont());
        label.setPlainText(QStringLiteral("0"));
        plot = std::max(plot, (values->tickCount() - 1) * label.boundingRect().height());
    }
    // What the chart takes beside its plot area (the time axis with its
    // labels and title below it, half a label above it) does not depend on
    // its height while the plot area holds its labels; squeezed lower, the
    // chart takes less beside it, so what it took the last time it held
    // them stands then.
    const qreal shownPlot = shown->plotArea().height();
    const qreal beside = std::max<qreal>(0, height() - shownPlot);
    if (shownPlot >= plot)
        m_dBesidePlot = beside;
    // A pixel for the rounding of the chart's layout.
    return int(std::ceil(std::max(beside, m_dBesidePlot) + plot)) + 1;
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
