/*
 * Keeps the spline series of the vessel lines and the one horizontal window through which all of
 * them are seen. Lengths recorded by SetCurveLength, the zoom level and the offset meet in
 * UpdateXRange, which works out the window and sets the axis; the axis then reports the change
 * through sigXRangeChanged. Adding, replacing and removing series also signals the legend state
 * and whether a raw curve is left. The zoom and move methods test their Can counterpart, change
 * one value and recompute the window.
 */
#include "USRVaveChart.h"

#include "UEnvironmentConfig.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QPen>
#include <QSplineSeries>
#include <QValueAxis>

#include <cmath>

using namespace QtCharts;

namespace {

constexpr int kMaxScaleLevel = 5;

QValueAxis* MakeAxis(qreal max, const char* format, QObject* parent)
{
    auto* axis = new QValueAxis(parent);
    axis->setRange(0, max);
    // Eleven ticks make ten steps: 1 apart on the first sample range of 0 to 10, and 0.1 on the
    // amplitude axis, which suits its one decimal.
    axis->setTickCount(11);
    axis->setLabelFormat(format);
    const char* family = UEnvironmentConfig::GetInstance()->GetLocation("STANDARD_FONT", true);
    QFont font(family != nullptr ? QString::fromUtf8(family) : QString());
    font.setPointSize(10);
    axis->setLabelsFont(font);
    axis->setLabelsColor(Qt::lightGray);
    axis->setGridLineVisible(false);
    axis->setLinePen(QPen(QBrush(Qt::lightGray), 1, Qt::SolidLine));
    return axis;
}

} // namespace

USRVaveChart::USRVaveChart(QGraphicsItem* parent, Qt::WindowFlags flags) : QChart(parent, flags)
{
    setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
    m_pAxisX = MakeAxis(10, "%d", this);
    m_nXMin = 0;
    m_nXMax = 10;
    connect(m_pAxisX, SIGNAL(rangeChanged(qreal, qreal)), this, SIGNAL(sigXRangeChanged(qreal, qreal)));
    m_pAxisY = MakeAxis(1, "%.1f", this);
    addAxis(m_pAxisX, Qt::AlignBottom);
    addAxis(m_pAxisY, Qt::AlignLeft);
    setMargins(QMargins(0, 0, 0, 0));
    setBackgroundRoundness(0);
    layout()->setContentsMargins(0, 0, 0, 0);
    legend()->hide();
    // The chart writes a label that does not fit between its neighbours
    // as "...": a short plot gets fewer amplitude ticks instead.
    connect(this, SIGNAL(plotAreaChanged(QRectF)), this, SLOT(slotFitValueTicks(QRectF)));
}

// Tries the tick counts from dense to sparse and takes the first whose spacing holds a label. If a
// label needs 20 pixels, a plot 150 high gives 15 per step with 11 ticks, too little, but 30 with
// 6, so the answer is 6.
int USRVaveChart::FittingValueTicks(qreal plotHeight, const QFont& labelsFont)
{
    // A label needs the height of the text item the chart draws it with,
    // and the few pixels the chart keeps between neighbouring labels.
    QGraphicsTextItem probe;
    probe.setFont(labelsFont);
    probe.setPlainText(QStringLiteral("0.0"));
    const qreal needed = probe.boundingRect().height() + 3.0;
    for (int ticks : {11, 6, 3})
        if (plotHeight / qreal(ticks - 1) >= needed)
            return ticks;
    return 2;
}

void USRVaveChart::slotFitValueTicks(const QRectF& plotArea)
{
    m_pAxisY->setTickCount(FittingValueTicks(plotArea.height(), m_pAxisY->labelsFont()));
}

// Fitted curves pile up under their line, so a caller that redraws a line has to remove its old
// ones first. The new series takes the visibility of its kind, and the line counts as checked
// again.
bool USRVaveChart::AddCurveSeries(int nRoiIndex, const QVector<QPointF>& points, bool bFitted)
{
    if (nRoiIndex < 0 || nRoiIndex >= kSRVaveRoiCount)
        return false;
    auto* series = new QSplineSeries(this);
    series->replace(points);
    QColor colour;
    colour.setNamedColor(kSRVaveRoiColours[nRoiIndex]);
    series->setColor(colour);
    addSeries(series);
    series->attachAxis(m_pAxisX);
    series->attachAxis(m_pAxisY);
    if (bFitted) {
        m_mapFittedSeries[nRoiIndex].push_back(series);
        series->setVisible(m_bShowFittedCurve);
    } else {
        // One raw curve per line: a second one replaces the first.
        if (QSplineSeries* old = m_mapRawSeries.value(nRoiIndex, nullptr)) {
            // removeSeries hands ownership back from the chart, so the series has to be deleted
            // here as well.
            removeSeries(old);
            delete old;
        }
        m_mapRawSeries[nRoiIndex] = series;
        series->setVisible(m_bShowRawCurve);
    }
    m_mapRoiChecked[nRoiIndex] = true;
    emit sigChangeLegendRoiCheckState(nRoiIndex, true, false);
    emit sigHasMeasCurveData(!m_mapRawSeries.isEmpty());
    return true;
}

// Also succeeds and sends both signals for a line that has no series, so callers may use it
// without asking first.
bool USRVaveChart::RemoveRoiSeries(int nRoiIndex)
{
    if (QSplineSeries* raw = m_mapRawSeries.value(nRoiIndex, nullptr)) {
        removeSeries(raw);
        delete raw;
    }
    m_mapRawSeries.remove(nRoiIndex);
    const auto fitted = m_mapFittedSeries.find(nRoiIndex);
    if (fitted != m_mapFittedSeries.end()) {
        for (QSplineSeries* series : *fitted) {
            removeSeries(series);
            delete series;
        }
        m_mapFittedSeries.erase(fitted);
    }
    m_mapRoiChecked.remove(nRoiIndex);
    emit sigChangeLegendRoiCheckState(nRoiIndex, false, true);
    emit sigHasMeasCurveData(!m_mapRawSeries.isEmpty());
    return true;
}

bool USRVaveChart::ReplaceRoiSeries(int nRoiIndex, const QVector<QPointF>& raw,
                                    const std::vector<QVector<QPointF>>& fitted)
{
    QSplineSeries* rawSeries = m_mapRawSeries.value(nRoiIndex, nullptr);
    const QVector<QSplineSeries*> fittedSeries = m_mapFittedSeries.value(nRoiIndex);
    if (rawSeries == nullptr || std::size_t(fittedSeries.size()) != fitted.size())
        return false;
    // What removing the line would have said.
    emit sigChangeLegendRoiCheckState(nRoiIndex, false, true);
    // The line's own raw series is still in the map at this point, so data would remain after a
    // removal only if there were more than one.
    emit sigHasMeasCurveData(m_mapRawSeries.size() > 1);
    rawSeries->replace(raw);
    rawSeries->setVisible(m_bShowRawCurve);
    m_mapRoiChecked[nRoiIndex] = true;
    emit sigChangeLegendRoiCheckState(nRoiIndex, true, false);
    emit sigHasMeasCurveData(true);
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        QSplineSeries* series = fittedSeries[int(i)];
        series->replace(fitted[i]);
        series->setVisible(m_bShowFittedCurve);
        emit sigChangeLegendRoiCheckState(nRoiIndex, true, false);
        emit sigHasMeasCurveData(true);
    }
    return true;
}

// A kind of curve that is switched off as a whole stays hidden here, even when its line is being
// shown.
void USRVaveChart::SetRoiVisible(int nRoiIndex, bool bShow)
{
    m_mapRoiChecked[nRoiIndex] = bShow;
    if (m_bShowRawCurve)
        if (QSplineSeries* raw = m_mapRawSeries.value(nRoiIndex, nullptr))
            raw->setVisible(bShow);
    if (m_bShowFittedCurve)
        for (QSplineSeries* series : m_mapFittedSeries.value(nRoiIndex))
            series->setVisible(bShow);
}

void USRVaveChart::SetShowRawCurve(bool bShow)
{
    m_bShowRawCurve = bShow;
    for (QSplineSeries* series : m_mapRawSeries)
        series->setVisible(bShow);
}

void USRVaveChart::SetShowFittedCurve(bool bShow)
{
    m_bShowFittedCurve = bShow;
    for (const QVector<QSplineSeries*>& list : m_mapFittedSeries)
        for (QSplineSeries* series : list)
            series->setVisible(bShow);
}

void USRVaveChart::SetCurveLength(int nRoiIndex, int nLength)
{
    LengthQueue rebuilt;
    bool found = false;
    while (!m_queCurveLength.empty()) {
        std::pair<int, int> pair = m_queCurveLength.top();
        m_queCurveLength.pop();
        if (pair.first == nRoiIndex) {
            pair.second = nLength;
            found = true;
        }
        rebuilt.push(pair);
    }
    if (!found)
        rebuilt.push({nRoiIndex, nLength});
    m_queCurveLength = std::move(rebuilt);
    UpdateXRange();
}

int USRVaveChart::LongestLength() const
{
    return m_queCurveLength.empty() ? 0 : m_queCurveLength.top().second;
}

// The window is the longest length divided by the zoom level, starting at the offset, which is a
// fraction of that length. For length 1000, level 4 and offset 0.5 it is 500 to 750. With no
// length recorded the range stays as it was.
void USRVaveChart::UpdateXRange()
{
    QElapsedTimer timer;
    timer.start();
    if (!m_queCurveLength.empty()) {
        const int n = LongestLength();
        // An end of 0 is what a length of 0 leaves behind; the next length is then taken as the
        // end directly.
        if (m_nXMax == 0) {
            m_nXMax = n;
        } else {
            const int w = n / m_nScaleLevel;
            const int start = int(std::floor(double(n) * m_dXOffset + 0.5));
            m_nXMin = start;
            m_nXMax = start + w;
            // A window that would run past the end is pushed back at full width: with length 1000,
            // width 250 and offset 0.9, 900 to 1150 becomes 750 to 1000.
            if (m_nXMax > n) {
                m_nXMax = n;
                m_nXMin = n - w;
            }
        }
    }
    m_pAxisX->setRange(m_nXMin, m_nXMax);
    qDebug() << "Elapsed time:" << timer.elapsed() << "milliseconds";
}

bool USRVaveChart::CanScalePlus() const
{
    return m_nScaleLevel + 1 <= kMaxScaleLevel;
}

bool USRVaveChart::CanScaleMinus() const
{
    return m_nScaleLevel >= 2;
}

bool USRVaveChart::CanMoveLeft() const
{
    // A length of 0 gives no window to move.
    return m_nScaleLevel != 1 && m_dXOffset > 0.0 && LongestLength() > 0;
}

bool USRVaveChart::CanMoveRight() const
{
    return m_nScaleLevel != 1 && LongestLength() > 0;
}

void USRVaveChart::ClearSeriesPoints()
{
    for (QSplineSeries* series : m_mapRawSeries)
        series->clear();
    for (const QVector<QSplineSeries*>& list : m_mapFittedSeries)
        for (QSplineSeries* series : list)
            series->clear();
}

bool USRVaveChart::ScalePlus()
{
    if (!CanScalePlus())
        return false;
    // The offset is left alone, so zooming keeps the left edge unless UpdateXRange has to push the
    // window back. The level stays between 1 and 5, which keeps the divisions by it valid.
    ++m_nScaleLevel;
    UpdateXRange();
    return true;
}

bool USRVaveChart::ScaleMinus()
{
    if (!CanScaleMinus())
        return false;
    --m_nScaleLevel;
    UpdateXRange();
    return true;
}

bool USRVaveChart::MoveLeft()
{
    if (!CanMoveLeft())
        return false;
    const int n = LongestLength();
    // One step is a tenth of the window, expressed as a fraction of the length: for length 1000 at
    // level 4 that is 25 samples, or 0.025. CanMoveLeft has ruled out a length of 0, so the
    // division is defined.
    m_dXOffset -= double(n / m_nScaleLevel) / 10.0 / double(n);
    if (m_dXOffset < 0.0)
        m_dXOffset = 0.0;
    UpdateXRange();
    return true;
}

bool USRVaveChart::MoveRight()
{
    if (!CanMoveRight())
        return false;
    const int n = LongestLength();
    const int w = n / m_nScaleLevel;
    m_dXOffset += double(w) / 10.0 / double(n);
    // Past the end, the offset is set to the last full window. For length 1000 and width 250, 0.74
    // plus 0.025 would end at 1015, so it becomes 0.75, and a later move left starts from there.
    if (int(m_dXOffset * double(n) + double(w)) > n)
        m_dXOffset = double(n - w) / double(n);
    UpdateXRange();
    return true;
}
