/*
 * Shows the curve records on the chart and draws over it the extreme marks and the distance
 * measurements, as plain scene graphics that don't follow the axis by themselves. UpdateCurveData
 * takes a record, thins its curves to the visible window and hands the points to the chart. Marks
 * and finished measurements are kept in data values, so that a range change, reported by the
 * chart, can delete their graphics and draw them again in place. Zoom and move go through
 * ZoomOrMove, which redraws the stored records. Mouse clicks drive the measurement, whose distance
 * is sent out as a message.
 */
#include "USRVaveChartView.h"

#include "UMeasAurelMSCQACurveSrcData.h"
#include "UObject.h"
#include "USRVaveChart.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMouseEvent>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The vessel QA message processor, and its message for a curve distance.
constexpr int kQaProcessorId = 2496;
constexpr int kMsgCurveDistance = 26687;
constexpr qreal kMarkHalf = 5.0;
// Labels stand this far to the left of and above the point they belong to.
constexpr qreal kLabelOffset = 20.0;

QPen MarkPen()
{
    return QPen(QBrush(Qt::white), 2, Qt::SolidLine);
}

QPen DashPen()
{
    QPen pen(Qt::white);
    pen.setStyle(Qt::DashLine);
    return pen;
}

// The same bounds as the chart's AddCurveSeries, so a record that passes here is not refused
// there.
bool ValidRoi(int roi)
{
    return roi >= 0 && roi < kSRVaveRoiCount;
}

} // namespace

USRVaveChartView::USRVaveChartView(QWidget* parent) : QChartView(parent)
{
    m_pChart = new USRVaveChart;
    // Connected before any curve arrives, so that even the range change made by the first length
    // moves the graphics.
    connect(m_pChart, SIGNAL(sigXRangeChanged(qreal, qreal)), this, SLOT(slotUpdateItemPos(qreal, qreal)));
    connect(m_pChart, SIGNAL(sigChangeLegendRoiCheckState(int, bool, bool)), this,
            SIGNAL(sigChangeLegendRoiCheckState(int, bool, bool)));
    connect(m_pChart, SIGNAL(sigHasMeasCurveData(bool)), this, SIGNAL(sigHasMeasCurveData(bool)));
    // The view comes with a chart of its own, which it gives up but never
    // frees.
    QtCharts::QChart* previous = chart();
    // setChart puts the chart into the view's scene and takes ownership of it, which is why it was
    // created without a parent.
    setChart(m_pChart);
    if (previous != m_pChart)
        delete previous;
    setRenderHint(QPainter::Antialiasing);
    m_pChart->legend()->hide();
}

USRVaveChartView::~USRVaveChartView()
{
    // The graphics go with the scene; the data are the view's.
    for (UMeasAurelMSCQACurveSrcData* data : m_mapCurveData)
        delete data;
}

// Recording the length comes first because it can move the window that is read next. Samples are
// then thinned to roughly one or more per pixel column: a window of 3000 samples on a plot 800
// wide gives a step of 3, hence 1000 points. An empty curve gives no points.
QVector<QPointF> USRVaveChartView::BuildCurvePoints(int nRoiIndex, const std::vector<float>& curve)
{
    m_pChart->SetCurveLength(nRoiIndex, int(curve.size()));
    const int xMin = m_pChart->GetXMin(), xMax = m_pChart->GetXMax();
    const int width = int(m_pChart->plotArea().width());
    // A plot without width (not laid out yet) keeps every sample.
    int step = width > 0 ? (xMax - xMin) / width : 1;
    if (step < 1)
        step = 1;
    QVector<QPointF> points;
    for (int index = std::max(xMin, 0); index < xMax; index += step) {
        if (index >= int(curve.size()))
            break;
        points.push_back(QPointF(index, curve[std::size_t(index)]));
    }
    return points;
}

// Takes a scene position and adds two crossing lines to the scene. The caller keeps the returned
// items and later frees them through DestroyItems; without a scene the list is empty.
QVector<QGraphicsItem*> USRVaveChartView::DrawMark(const QPointF& p, Mark shape)
{
    QGraphicsScene* scene = m_pChart->scene();
    QVector<QGraphicsItem*> items;
    if (scene == nullptr)
        return items;
    const QPen pen = MarkPen();
    if (shape == Mark::Plus) {
        items.push_back(scene->addLine(p.x() - kMarkHalf, p.y(), p.x() + kMarkHalf, p.y(), pen));
        items.push_back(scene->addLine(p.x(), p.y() - kMarkHalf, p.x(), p.y() + kMarkHalf, pen));
    } else {
        items.push_back(
            scene->addLine(p.x() - kMarkHalf, p.y() - kMarkHalf, p.x() + kMarkHalf, p.y() + kMarkHalf, pen));
        items.push_back(
            scene->addLine(p.x() - kMarkHalf, p.y() + kMarkHalf, p.x() + kMarkHalf, p.y() - kMarkHalf, pen));
    }
    return items;
}

void USRVaveChartView::DestroyItems(QVector<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items) {
        // The item is taken out of the scene before it is deleted; clearing the list afterwards
        // keeps the dead pointers from being used again.
        if (item->scene() != nullptr)
            item->scene()->removeItem(item);
        delete item;
    }
    items.clear();
}

// Handles three cases: an invalid record removes its line, a new one replaces the stored record
// and is owned by the view from then on, and a redraw gives the existing series points for the
// current window. A redraw leaves the marks alone, since the range change has already moved them.
void USRVaveChartView::UpdateCurveData(UMeasAurelMSCQACurveSrcData* pData, bool bNewData)
{
    if (pData == nullptr)
        return;
    const int roi = pData->m_nChannel;
    if (!pData->m_bValid) {
        // The line was deleted; the record stays the sender's.
        if (UMeasAurelMSCQACurveSrcData* stored = m_mapCurveData.value(roi, nullptr); stored != pData)
            delete stored;
        m_mapCurveData.remove(roi);
        m_pChart->RemoveRoiSeries(roi);
        RemoveMarkers(roi);
        // When the last line goes, the measurements go with it and their numbering starts again at
        // 1.
        if (m_mapCurveData.isEmpty()) {
            RemoveMeasureItems(-1);
            m_vecMeasures.clear();
            m_nNextMeasureId = 1;
        }
        return;
    }
    if (!ValidRoi(roi)) {
        // No colour and no legend box for it: dropped, and freed when it
        // was handed over.
        if (bNewData)
            delete pData;
        return;
    }
    if (bNewData) {
        UMeasAurelMSCQACurveSrcData* stored = m_mapCurveData.value(roi, nullptr);
        if (stored != pData)
            delete stored;
        m_mapCurveData[roi] = pData;
        // The old marks must go before new ones are placed, because storing a mark overwrites the
        // entry and would lose track of its graphics.
        RemoveMarkers(roi);
    }
    if (!bNewData) {
        // A redraw of the same curves: the series keep their items and
        // take the points of the new window.
        const QVector<QPointF> raw = BuildCurvePoints(roi, pData->m_vecProfile);
        std::vector<QVector<QPointF>> fitted;
        for (const std::vector<float>& curve : pData->m_vecFitCurves)
            fitted.push_back(BuildCurvePoints(roi, curve));
        if (m_pChart->ReplaceRoiSeries(roi, raw, fitted))
            return;
        // Reached when the line has no raw series or its number of fitted curves has changed; the
        // series are then built anew.
        m_pChart->RemoveRoiSeries(roi);
        m_pChart->AddCurveSeries(roi, raw, false);
        for (const QVector<QPointF>& points : fitted)
            m_pChart->AddCurveSeries(roi, points, true);
        return;
    }
    // Without this, the fitted curves of the previous record would stay next to the new ones.
    m_pChart->RemoveRoiSeries(roi);
    m_pChart->AddCurveSeries(roi, BuildCurvePoints(roi, pData->m_vecProfile), false);
    for (std::size_t i = 0; i < pData->m_vecFitCurves.size(); ++i) {
        const std::vector<float>& curve = pData->m_vecFitCurves[i];
        m_pChart->AddCurveSeries(roi, BuildCurvePoints(roi, curve), true);
        const auto place = [&](int sample, QMap<int, MarkerInfo>& marks, Mark shape) {
            // An index outside the curve, such as a negative one, places no mark.
            if (sample < 0 || std::size_t(sample) >= curve.size())
                return;
            MarkerInfo mark;
            // Sample and value are kept with the graphics, so the mark can be drawn again at
            // another zoom without going back to the curve.
            mark.nIndex = sample;
            mark.fValue = curve[std::size_t(sample)];
            mark.items = DrawMark(m_pChart->mapToPosition(QPointF(sample, mark.fValue)), shape);
            marks[roi] = mark;
        };
        if (int(i) == pData->m_nMaxCurve)
            place(pData->m_nMaxIndex, m_mapMaxMarkers, Mark::Plus);
        if (int(i) == pData->m_nMinCurve)
            place(pData->m_nMinIndex, m_mapMinMarkers, Mark::Cross);
        // A line seen for the first time is recorded as shown. One that was hidden before keeps
        // that state, so its newly drawn marks are hidden at once.
        const auto shown = m_mapRoiShown.find(roi);
        if (shown == m_mapRoiShown.end())
            m_mapRoiShown[roi] = true;
        else if (!*shown)
            SetMarkItemsVisible(roi, false);
    }
}

// Changes the graphics alone and not the recorded state in m_mapRoiShown, which ReplaceMarkers
// goes by when it draws the marks again.
void USRVaveChartView::SetMarkItemsVisible(int nRoiIndex, bool bShow)
{
    for (QMap<int, MarkerInfo>* marks : {&m_mapMaxMarkers, &m_mapMinMarkers}) {
        const auto it = marks->find(nRoiIndex);
        if (it == marks->end())
            continue;
        for (QGraphicsItem* item : it->items)
            item->setVisible(bShow);
    }
}

void USRVaveChartView::SetRoiVisible(int nRoiIndex, bool bShow)
{
    SetMarkItemsVisible(nRoiIndex, bShow);
    m_mapRoiShown[nRoiIndex] = bShow;
    m_pChart->SetRoiVisible(nRoiIndex, bShow);
}

void USRVaveChartView::ShowRawCurve(bool bShow)
{
    m_pChart->SetShowRawCurve(bShow);
}

void USRVaveChartView::ShowFittedCurve(bool bShow)
{
    m_pChart->SetShowFittedCurve(bShow);
    for (auto it = m_mapMaxMarkers.begin(); it != m_mapMaxMarkers.end(); ++it)
        SetMarkItemsVisible(it.key(), bShow);
}

// With -1 the graphics of all marks go but their entries stay, which ReplaceMarkers relies on to
// draw them again. With a line number the entry goes too.
void USRVaveChartView::RemoveMarkers(int nRoiIndex)
{
    if (nRoiIndex == -1) {
        for (QMap<int, MarkerInfo>* marks : {&m_mapMaxMarkers, &m_mapMinMarkers})
            for (MarkerInfo& mark : *marks)
                DestroyItems(mark.items);
        return;
    }
    for (QMap<int, MarkerInfo>* marks : {&m_mapMaxMarkers, &m_mapMinMarkers}) {
        const auto it = marks->find(nRoiIndex);
        if (it == marks->end())
            continue;
        DestroyItems(it->items);
        marks->erase(it);
    }
}

void USRVaveChartView::ReplaceMarkers()
{
    RemoveMarkers(-1);
    const auto draw = [this](QMap<int, MarkerInfo>& marks, Mark shape) {
        for (auto it = marks.begin(); it != marks.end(); ++it) {
            it->items = DrawMark(m_pChart->mapToPosition(QPointF(it->nIndex, it->fValue)), shape);
            const auto shown = m_mapRoiShown.find(it.key());
            // A line without a recorded state is treated as hidden, and that is then recorded.
            if (shown == m_mapRoiShown.end() || !*shown) {
                m_mapRoiShown[it.key()] = false;
                SetMarkItemsVisible(it.key(), false);
            }
        }
    };
    draw(m_mapMaxMarkers, Mark::Plus);
    draw(m_mapMinMarkers, Mark::Cross);
}

void USRVaveChartView::slotUpdateItemPos(qreal min, qreal max)
{
    (void)min;
    (void)max;
    ReplaceMeasures();
    ReplaceMarkers();
}

void USRVaveChartView::resizeEvent(QResizeEvent* event)
{
    // The base class resizes the chart first; the marks are then mapped with the new plot area.
    QChartView::resizeEvent(event);
    ReplaceMarkers();
}

// The check has to come before the series are emptied: a refused step, such as zooming in at level
// 5, would otherwise leave the chart without curves. The operation changes the axis range, which
// moves marks and measurements, and then the stored records supply new points.
void USRVaveChartView::ZoomOrMove(bool (USRVaveChart::*can)() const, bool (USRVaveChart::*op)())
{
    if (!(m_pChart->*can)())
        return;
    // Every series belongs to a stored line and gets new points below;
    // emptied first, they cost the range change nothing.
    m_pChart->ClearSeriesPoints();
    if (!(m_pChart->*op)())
        return;
    // A copy: redrawing signals the owner, which may call back.
    const QList<UMeasAurelMSCQACurveSrcData*> data = m_mapCurveData.values();
    for (UMeasAurelMSCQACurveSrcData* d : data)
        UpdateCurveData(d, false);
}

void USRVaveChartView::slotXScaleMinus()
{
    ZoomOrMove(&USRVaveChart::CanScaleMinus, &USRVaveChart::ScaleMinus);
}

void USRVaveChartView::slotXScalePlus()
{
    ZoomOrMove(&USRVaveChart::CanScalePlus, &USRVaveChart::ScalePlus);
}

void USRVaveChartView::slotXMoveLeft()
{
    ZoomOrMove(&USRVaveChart::CanMoveLeft, &USRVaveChart::MoveLeft);
}

void USRVaveChartView::slotXMoveRight()
{
    ZoomOrMove(&USRVaveChart::CanMoveRight, &USRVaveChart::MoveRight);
}

// The distance measurement.

void USRVaveChartView::SetMeasureMode(bool bOn)
{
    // Changing the mode in the middle of a measurement drops the unfinished one; finished ones
    // stay on the chart.
    if (m_bMeasuring) {
        RemoveMeasureItems(m_curMeasure.nId);
        m_bMeasuring = false;
    }
    m_nMeasureMode = bOn ? 1 : 0;
}

void USRVaveChartView::DestroyMeasureGraphics(MeasureInfo& measure)
{
    if (measure.pLine != nullptr) {
        if (measure.pLine->scene() != nullptr)
            measure.pLine->scene()->removeItem(measure.pLine);
        delete measure.pLine;
        // Cleared so that destroying the same measurement again does nothing.
        measure.pLine = nullptr;
    }
    DestroyItems(measure.items);
}

// With -1 the graphics of the finished measurements go while their values stay for
// ReplaceMeasures, and one in progress is not touched. With another id, a measurement in progress
// is discarded whatever its number, along with the graphics of the finished one that has this id.
void USRVaveChartView::RemoveMeasureItems(int nMeasureId)
{
    if (nMeasureId == -1) {
        for (MeasureInfo& measure : m_vecMeasures)
            DestroyMeasureGraphics(measure);
        return;
    }
    if (m_bMeasuring) {
        DestroyMeasureGraphics(m_curMeasure);
        m_curMeasure = MeasureInfo();
    }
    for (MeasureInfo& measure : m_vecMeasures)
        if (measure.nId == nMeasureId) {
            DestroyMeasureGraphics(measure);
            break;
        }
}

// Needs the chart to be in a scene. The label is added to it here, and the caller puts the pointer
// in the measurement's item list so that it is freed with the rest.
QGraphicsItem* USRVaveChartView::MakeLabel(int nId, const QPointF& at)
{
    auto* label = new QGraphicsTextItem(QString::number(nId));
    QFont font("Roboto");
    font.setPointSize(12);
    font.setWeight(50);
    label->setFont(font);
    label->setDefaultTextColor(Qt::white);
    label->setPos(at);
    m_pChart->scene()->addItem(label);
    return label;
}

// Draws the finished measurements again from their data values, cut to the plot. The first end is
// never right of the second, because mousePressEvent orders them, so a measurement lies outside
// when its first end is past the right edge or its second before the left one.
void USRVaveChartView::ReplaceMeasures()
{
    RemoveMeasureItems(-1);
    QGraphicsScene* scene = m_pChart->scene();
    if (scene == nullptr)
        return;
    const QRectF plot = m_pChart->plotArea();
    const qreal left = plot.x(), right = plot.x() + plot.width();
    const QPen pen(Qt::white);
    for (MeasureInfo& m : m_vecMeasures) {
        const QPointF p1 = m_pChart->mapToPosition(QPointF(m.dX1, m.dY1));
        const QPointF p2 = m_pChart->mapToPosition(QPointF(m.dX2, m.dY2));
        qreal c = 0;
        // An end cut off by the edge gets no cross, and the line starts at the edge instead: with
        // a plot from 50 to 450, a start at 20 is drawn from 50.
        if (p1.x() < left) {
            c = left;
        } else if (p1.x() > right) {
            continue;
        } else {
            c = p1.x();
            m.items << scene->addLine(p1.x() - kMarkHalf, p1.y(), p1.x() + kMarkHalf, p1.y(), pen)
                    << scene->addLine(p1.x(), p1.y() - kMarkHalf, p1.x(), p1.y() + kMarkHalf, pen);
            // The number is left out when its corner would fall outside the plot, for example
            // close to the left edge.
            if (plot.contains(QPointF(p1.x() - kLabelOffset, p1.y() - kLabelOffset)))
                m.items << MakeLabel(m.nId, QPointF(c - kLabelOffset, p1.y() - kLabelOffset));
        }
        qreal d = 0;
        if (p2.x() > right) {
            d = right;
        } else if (p2.x() < left) {
            continue;
        } else {
            d = p2.x();
            m.items << scene->addLine(p2.x() - kMarkHalf, p2.y(), p2.x() + kMarkHalf, p2.y(), pen)
                    << scene->addLine(p2.x(), p2.y() - kMarkHalf, p2.x(), p2.y() + kMarkHalf, pen);
        }
        m.pLine = scene->addLine(c, p1.y(), d, p2.y(), DashPen());
    }
}

void USRVaveChartView::enterEvent(QEvent* event)
{
    (void)event;
    if (m_nMeasureMode != 1)
        return;
    viewport()->setCursor(Qt::CrossCursor);
}

void USRVaveChartView::leaveEvent(QEvent* event)
{
    (void)event;
    if (m_nMeasureMode != 1)
        return;
    viewport()->setCursor(Qt::ArrowCursor);
}

void USRVaveChartView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nMeasureMode != 1)
        return;
    const QRectF plot = m_pChart->plotArea();
    if (!m_bMeasuring) {
        viewport()->setCursor(plot.contains(event->pos()) ? Qt::CrossCursor : Qt::ArrowCursor);
        return;
    }
    viewport()->setCursor(Qt::CrossCursor);
    m_ptEnd = mapToScene(event->pos());
    // The end is held within the plot horizontally, so dragging beyond it measures up to the edge
    // of the visible window.
    m_ptEnd.setX(std::clamp(m_ptEnd.x(), plot.x(), plot.x() + plot.width()));
    if (m_curMeasure.pLine != nullptr) {
        scene()->removeItem(m_curMeasure.pLine);
        delete m_curMeasure.pLine;
    }
    // Both ends use the start's height: the line stays horizontal however the mouse moves, since
    // the distance is along the samples alone.
    m_curMeasure.pLine = scene()->addLine(m_ptStart.x(), m_ptStart.y(), m_ptEnd.x(), m_ptStart.y(), DashPen());
}

// The first left click in the plot starts a measurement and the second finishes it; a right click
// in between cancels it. A right click with nothing in progress goes to the base class.
void USRVaveChartView::mousePressEvent(QMouseEvent* event)
{
    if (m_nMeasureMode != 1)
        return;
    if (event->button() == Qt::RightButton) {
        if (m_bMeasuring) {
            RemoveMeasureItems(m_curMeasure.nId);
            m_bMeasuring = false;
        } else {
            QChartView::mousePressEvent(event);
        }
        return;
    }
    if (event->button() != Qt::LeftButton || !m_pChart->plotArea().contains(event->pos()))
        return;
    QGraphicsScene* scene = this->scene();
    const QPen pen(Qt::white);
    if (!m_bMeasuring) {
        m_ptStart = mapToScene(event->pos());
        // Until the mouse moves, the end is the start.
        m_ptEnd = m_ptStart;
        m_bMeasuring = true;
        m_curMeasure = MeasureInfo();
        // The counter moves on only when a measurement is finished, so a cancelled one leaves no
        // gap in the numbers.
        m_curMeasure.nId = m_nNextMeasureId;
        const QPointF s = m_ptStart;
        m_curMeasure.items << scene->addLine(s.x() - kMarkHalf, s.y(), s.x() + kMarkHalf, s.y(), pen)
                           << scene->addLine(s.x(), s.y() - kMarkHalf, s.x(), s.y() + kMarkHalf, pen);
        // The start is kept in axis values as well, because its pixel position loses its meaning
        // once the window changes.
        const QPointF value = m_pChart->mapToValue(m_ptStart);
        m_curMeasure.dX1 = value.x();
        m_curMeasure.dY1 = value.y();
        return;
    }
    // The end is the point of the last mouse move, already held within the plot, and not the
    // position of this click.
    const QPointF e(m_ptEnd.x(), m_ptStart.y());
    m_curMeasure.items << scene->addLine(e.x() - kMarkHalf, e.y(), e.x() + kMarkHalf, e.y(), pen)
                       << scene->addLine(e.x(), e.y() - kMarkHalf, e.x(), e.y() + kMarkHalf, pen);
    m_curMeasure.dX2 = m_pChart->mapToValue(m_ptEnd).x();
    QGraphicsItem* label = MakeLabel(m_curMeasure.nId, QPointF());
    m_curMeasure.items << label;
    // A measurement drawn from right to left is turned round: from 300 back to 120, the start
    // becomes 120 and the end 300, and the axis values change places too. The label is positioned
    // afterwards, so that it stands at the left end.
    if (m_ptStart.x() > m_ptEnd.x()) {
        const qreal x = m_ptStart.x();
        m_ptStart.setX(m_ptEnd.x());
        m_ptEnd.setX(x);
        std::swap(m_curMeasure.dX1, m_curMeasure.dX2);
    }
    m_curMeasure.dY2 = m_curMeasure.dY1;
    label->setPos(m_ptStart.x() - kLabelOffset, m_ptStart.y() - kLabelOffset);
    // The distance is cut to whole samples: 412.7 minus 100.2 gives 312.
    int distance = int(std::fabs(m_pChart->mapToValue(m_ptStart).x() - m_pChart->mapToValue(m_ptEnd).x()));
    UObject sender(nullptr, 0);
    // The message carries the address of a local variable, so a receiver has to copy the number
    // and must not keep the pointer.
    sender.SendSyncMessage(kQaProcessorId, kMsgCurveDistance, 0, reinterpret_cast<long long>(&distance));
    ++m_nNextMeasureId;
    // The stored copy takes over the graphics. Resetting the current measurement then just forgets
    // its pointers, so the drawing stays on the chart.
    m_vecMeasures.push_back(m_curMeasure);
    m_curMeasure = MeasureInfo();
    m_bMeasuring = false;
}
