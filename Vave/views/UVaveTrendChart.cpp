/*
 * Draws intensity curves over time on two shared axes, with a yellow line at the current time, a
 * value label for the selected region and bars over excluded or gap frames. Adding or removing a
 * curve updates a per-region peak, from which Rescale sets one intensity scale for all curves. The
 * visible time window moves in two ways, by SetCurrentTime scrolling after the current time and by
 * the zoom methods dividing the exam's length. Series belong to the chart once attached, while the
 * maps and bar lists here only point to them, so both sides must be updated together.
 */
#include "UVaveTrendChart.h"

#include "UVaveExamDataMng.h"
#include "UVaveLocalROIStudy.h"
#include "UWidgetStyleTool.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using QtCharts::QLineSeries;
using QtCharts::QValueAxis;

namespace
{
const QColor kBarColour(0xE6, 0x3F, 0x28, 0x55);
constexpr int kBarWidth = 10;
const char* const kReferenceName = "Reference";

// To the nearest hundredth, halves upward.
double Hundredths(double value)
{
    // For example 0.125 gives floor(13.0) / 100 = 0.13 and 1.234 gives 1.23. Equal hundredths come
    // out as the same double, which is what lets them serve as exact map keys.
    return std::floor(value * 100 + 0.5) / 100;
}

// The exam's frame rate; the frame player shows frames at it.
double FrameRate()
{
    return UVaveExamDataMng::GetInstance()->GetFrameRate();
}

void StyleAxis(QValueAxis* axis, const QString& title)
{
    // A placeholder range that stands until curves or a zoom set a real one.
    axis->setRange(0, 1);
    axis->setLabelFormat("%.2f");
    axis->setTitleText(title);
    axis->setLabelsFont(QFont(UWidgetStyleTool::StandardFontFamily(), 10));
    axis->setTitleBrush(QBrush(Qt::white));
    axis->setLabelsColor(Qt::white);
    axis->setGridLineVisible(false);
    axis->setLinePen(QPen(QBrush(Qt::white), 1, Qt::SolidLine));
}
} // namespace

UVaveTrendChart::UVaveTrendChart(QGraphicsItem* parent, Qt::WindowFlags flags)
    : QChart(parent, flags), m_pAxisX(new QValueAxis), m_pAxisY(new QValueAxis)
{
    setBackgroundBrush(QBrush(QColor(100, 100, 100, 0)));
    // Both axes must be in the chart before the reference line is made, because Attach ties each
    // series to them.
    StyleAxis(m_pAxisX, "time/s");
    StyleAxis(m_pAxisY, "dB");
    addAxis(m_pAxisX, Qt::AlignBottom);
    addAxis(m_pAxisY, Qt::AlignLeft);
    setMargins(QMargins(0, 0, 0, 0));
    setContentsMargins(0, 0, 0, 0);
    setBackgroundRoundness(0);
    legend()->hide();
    m_pReference = NewReference();
    m_pReference->append(0, m_pAxisY->min());
    m_pReference->append(0, m_pAxisY->max());
    m_pReference->setVisible(true);
}

UVaveTrendChart::~UVaveTrendChart() = default;

double UVaveTrendChart::ExamLength()
{
    // The time of the last frame, counting the first as 0: 101 frames at 20 per second give 100 /
    // 20 = 5 s. A rate of zero gives 0 instead of a division by zero.
    const double rate = FrameRate();
    return rate > 0 ? (UVaveExamDataMng::GetInstance()->GetFrameCount() - 1) / rate : 0.0;
}

void UVaveTrendChart::Attach(QLineSeries* series)
{
    // The series has to be in the chart before an axis can be attached to it. From here the chart
    // owns it, until removeSeries hands it back.
    addSeries(series);
    series->attachAxis(m_pAxisX);
    series->attachAxis(m_pAxisY);
}

QLineSeries* UVaveTrendChart::NewReference()
{
    auto* reference = new QLineSeries;
    reference->setColor(Qt::yellow);
    reference->setName(kReferenceName);
    Attach(reference);
    return reference;
}

// A fitted curve takes only the points between the fit's start and end pages, used as indexes into
// the list; a raw curve takes them all and also fills the lookup behind the value label. The label
// therefore shows raw values even while only fitted curves are visible.
bool UVaveTrendChart::AddCurve(int index, const std::vector<QPointF>& points, bool fitted)
{
    auto* series = new QLineSeries;
    double top = 0;
    if (fitted)
    {
        // A fitting range past the curve's end draws the points there are.
        const int last = std::min(UVaveExamDataMng::GetInstance()->GetFitEndPage(), static_cast<int>(points.size()) - 1);
        for (int i = std::max(UVaveExamDataMng::GetInstance()->GetFitStartPage(), 0); i <= last; ++i)
        {
            series->append(points[static_cast<std::size_t>(i)]);
            top = std::max(top, points[static_cast<std::size_t>(i)].y());
        }
    }
    else
    {
        QMap<double, double> lookup;
        for (const QPointF& p : points)
        {
            series->append(p);
            lookup[Hundredths(p.x())] = Hundredths(p.y());
            top = std::max(top, p.y());
        }
        m_mapLookup[index] = lookup;
    }
    series->setColor(UVaveLocalROIStudy::GetRoiColor(index));
    // The first curve with points sets the end of the time window; later ones leave the window as
    // it is.
    if (m_dRangeMax == 0 && !points.empty())
        m_dRangeMax = points.back().x();
    // The peak only grows here, so the raw and fitted curves of one region share the higher of
    // their two. RemoveCurve and ClearAll set it back to 0.
    if (index >= 0 && index < static_cast<int>(m_dRoiMax.size()) && top > m_dRoiMax[static_cast<std::size_t>(index)])
        m_dRoiMax[static_cast<std::size_t>(index)] = top;
    Rescale();
    Attach(series);
    (fitted ? m_mapFitSeries : m_mapRawSeries)[index] = series;
    series->setVisible(fitted ? m_bFitCurveShow : m_bRawCurveShow);
    // A region counts as shown once it gets a curve, even if ShowLocalRoiCurve had hidden it
    // before.
    m_mapRoiVisible[index] = true;
    return true;
}

bool UVaveTrendChart::RemoveCurve(int index)
{
    // Takes away both the raw and the fitted curve of the region; an index without curves is
    // harmless.
    for (QMap<int, QLineSeries*>* map : {&m_mapRawSeries, &m_mapFitSeries})
        if (QLineSeries* series = map->value(index, nullptr); series != nullptr)
        {
            // removeSeries gives ownership back to the caller, hence the delete that follows.
            removeSeries(series);
            delete series;
            map->remove(index);
        }
    m_mapRoiVisible.remove(index);
    m_mapLookup.remove(index);
    if (index >= 0 && index < static_cast<int>(m_dRoiMax.size()))
        m_dRoiMax[static_cast<std::size_t>(index)] = 0;
    // With the peak cleared, the intensity axis can shrink to the tallest curve left.
    Rescale();
    return true;
}

void UVaveTrendChart::ClearAll()
{
    // This deletes the series as well as removing them, the reference line, mark lines and bars
    // included. Every pointer kept to them must be dropped below, or a later ReplaceBars or
    // RemoveCurve would delete them a second time.
    removeAllSeries();
    m_dRoiMax.fill(0);
    m_mapRawSeries.clear();
    m_mapFitSeries.clear();
    m_mapRoiVisible.clear();
    m_mapLookup.clear();
    m_vecExclusiveSeries.clear();
    m_vecGapSeries.clear();
    m_pReference = NewReference();
    // The new line has no points yet; SetCurrentTime gives it two and shows it.
    m_pReference->setVisible(false);
}

// Orientation 0 draws a vertical line at a time, 1 a horizontal line at an intensity, and other
// values are refused. The line spans the axis range as it is at the call. No pointer to it is
// kept, so its name is the handle for RemoveSeriesByName.
bool UVaveTrendChart::AddMarkLine(double value, int orientation, const QPen& pen, const QString& name)
{
    if (orientation != 0 && orientation != 1)
        return false;
    auto* series = new QLineSeries;
    series->setName(name);
    if (orientation == 0)
    {
        series->append(value, m_pAxisY->min());
        series->append(value, m_pAxisY->max());
    }
    else
    {
        series->append(m_pAxisX->min(), value);
        series->append(m_pAxisX->max(), value);
    }
    series->setPen(pen);
    Attach(series);
    series->setVisible(true);
    return true;
}

bool UVaveTrendChart::RemoveSeriesByName(const QString& name)
{
    // series() returns a copy of the list, so removing from the chart inside the loop does not
    // disturb it.
    for (QtCharts::QAbstractSeries* series : this->series())
        if (series->name() == name)
        {
            removeSeries(series);
            // SetCurrentTime tests this pointer for null before moving the line.
            if (series == m_pReference)
                m_pReference = nullptr;
            delete series;
        }
    return true;
}

void UVaveTrendChart::SetRawCurveShow(bool show)
{
    m_bRawCurveShow = show;
    // A curve is visible only if its kind is switched on and its region is shown.
    for (auto it = m_mapRawSeries.begin(); it != m_mapRawSeries.end(); ++it)
        it.value()->setVisible(show && m_mapRoiVisible.value(it.key(), false));
    UpdateValueLabel();
}

void UVaveTrendChart::SetFitCurveShow(bool show)
{
    m_bFitCurveShow = show;
    for (auto it = m_mapFitSeries.begin(); it != m_mapFitSeries.end(); ++it)
        it.value()->setVisible(show && m_mapRoiVisible.value(it.key(), false));
    UpdateValueLabel();
}

void UVaveTrendChart::ShowLocalRoiCurve(int index, bool show)
{
    // Recorded even while the curve's kind is switched off, so that switching it on later respects
    // the choice.
    m_mapRoiVisible[index] = show;
    if (QLineSeries* raw = m_mapRawSeries.value(index, nullptr); raw != nullptr && m_bRawCurveShow)
        raw->setVisible(show);
    if (QLineSeries* fit = m_mapFitSeries.value(index, nullptr); fit != nullptr && m_bFitCurveShow)
        fit->setVisible(show);
}

void UVaveTrendChart::UpdateSelectedShow(int index)
{
    for (int i = 1; i <= 12; ++i)
        for (QMap<int, QLineSeries*>* map : {&m_mapRawSeries, &m_mapFitSeries})
            if (QLineSeries* series = map->value(i, nullptr); series != nullptr)
            {
                QPen pen = series->pen();
                pen.setStyle(i == index ? Qt::DashLine : Qt::SolidLine);
                series->setPen(pen);
            }
    m_nSelectedRoi = index;
    // Setting the same time again refreshes the label for the new selection.
    SetCurrentTime(m_dCurTime);
}

void UVaveTrendChart::SetTimeWindow(double minimum, double maximum)
{
    m_pAxisX->setRange(minimum, maximum);
    m_dRangeMin = minimum;
    m_dRangeMax = maximum;
    emit sigRangeChanged();
}

// Moves the reference line, then keeps the time in view. A window covering the whole exam never
// scrolls. Otherwise, if the previous time lay in the last tenth and time goes forward, the window
// slides by the same step: with 0 to 10 s shown of 60, going from 9.2 to 9.3 gives 0.1 to 10.1.
// The first tenth works likewise backward.
void UVaveTrendChart::SetCurrentTime(double time)
{
    const double a = m_pAxisX->min();
    const double b = m_pAxisX->max();
    const double w = b - a;
    const double m = m_dCurTime;
    const double length = ExamLength();
    if (m_pReference != nullptr)
    {
        m_pReference->replace(QList<QPointF>{QPointF(time, m_pAxisY->min()), QPointF(time, m_pAxisY->max())});
        m_pReference->setVisible(true);
    }
    if (!(a == 0 && b == length))
    {
        if (b != length && m >= a + w * 9 / 10 && time > m)
        {
            const double d = time - m;
            SetTimeWindow(a + d, std::min(length, b + d));
        }
        else if (a != 0 && m <= a + w / 10 && time < m)
        {
            const double d = m - time;
            SetTimeWindow(std::max(0.0, a - d), b - d);
        }
        else if (time < a)
        {
            // A jump out of view centres the window on the new time, held inside the exam: from 20
            // to 30 s, a jump to 12 shows 7 to 17, and a jump to 3 shows 0 to 10.
            const double half = w / 2;
            if (time - half > 0)
                SetTimeWindow(time - half, time + half);
            else
                SetTimeWindow(0, w);
        }
        else if (time > b)
        {
            const double half = w / 2;
            if (time + half <= length)
                SetTimeWindow(time - half, time + half);
            else
                SetTimeWindow(length - w, length);
        }
    }
    m_dCurTime = time;
    // Comes last because the label's place depends on both the new time and the new window.
    UpdateValueLabel();
}

// Shows the exam's length divided by the zoom level, centred where possible and pushed inward at
// the ends. For 60 s at level 4 the span is 15 s: centre 30 shows 22.5 to 37.5, centre 5 shows 0
// to 15 and centre 55 shows 45 to 60.
void UVaveTrendChart::ApplyZoom(double centre)
{
    const double length = ExamLength();
    const double span = length / m_nXScale;
    if (centre <= span / 2)
        SetTimeWindow(0, span);
    else if (centre + span / 2 > length)
        SetTimeWindow(length - span, length);
    else
        SetTimeWindow(centre - span / 2, centre + span / 2);
}

void UVaveTrendChart::XScaleMinus(double centre)
{
    if (m_nXScale <= 1)
        return;
    --m_nXScale;
    ApplyZoom(centre);
    UpdateValueLabel();
}

void UVaveTrendChart::XScalePlus(double centre)
{
    if (m_nXScale >= kMaxXScale)
        return;
    ++m_nXScale;
    ApplyZoom(centre);
    UpdateValueLabel();
}

void UVaveTrendChart::SetXScale(int level)
{
    // The settings file's value arrives unchecked.
    m_nXScale = std::clamp(level, 1, kMaxXScale);
    ApplyZoom(m_dCurTime);
}

// Axis 0 is time, whose range is also remembered for Rescale to apply again; axis 1 is intensity.
void UVaveTrendChart::SetAxisRange(double minimum, double maximum, int axis)
{
    if (axis == 0)
    {
        m_pAxisX->setRange(minimum, maximum);
        m_dRangeMin = minimum;
        m_dRangeMax = maximum;
    }
    else if (axis == 1)
        m_pAxisY->setRange(minimum, maximum);
    emit sigRangeChanged();
}

void UVaveTrendChart::Rescale()
{
    double top = *std::max_element(m_dRoiMax.begin(), m_dRoiMax.end());
    top = std::max(top, 0.0);
    // With no peak above zero the present top stays, which avoids an empty range from 0 to 0.
    if (top == 0)
        top = m_pAxisY->max();
    SetCurrentTime(m_dCurTime);
    SetAxisRange(m_dRangeMin, m_dRangeMax, 0);
    SetAxisRange(0, top, 1);
}

void UVaveTrendChart::UpdateValueLabel()
{
    if ((!m_bRawCurveShow && !m_bFitCurveShow) || m_nSelectedRoi == -1)
    {
        delete m_pValueLabel;
        m_pValueLabel = nullptr;
        return;
    }
    if (m_pValueLabel == nullptr)
        m_pValueLabel = new QGraphicsSimpleTextItem(this);
    const double k = Hundredths(m_dCurTime);
    // Both the key and the stored times are rounded to hundredths, so 1.2296 and 1.234 meet at
    // 1.23. A time with no sample, or a region with no raw curve, reads 0.
    const double v = m_mapLookup.value(m_nSelectedRoi).value(k, 0.0);
    m_pValueLabel->setText(QString("[%1,%2]").arg(QString::number(k, 'g', 6), QString::number(v, 'g', 6)));
    m_pValueLabel->setFont(QFont("Roboto", 10));
    m_pValueLabel->setBrush(QBrush(UVaveLocalROIStudy::GetRoiColor(m_nSelectedRoi)));
    qreal x = mapToPosition(QPointF(k, v)).x();
    const qreal width = m_pValueLabel->boundingRect().width();
    // Near the right edge the label flips to the left of the current time so that it stays inside
    // the plot.
    if (x + width > mapToPosition(QPointF(m_pAxisX->max(), 0)).x())
        x -= width;
    m_pValueLabel->setPos(x, 0);
    m_pValueLabel->setVisible(true);
}

// Deletes the bars of the given list alone, so exclusions and gaps are refreshed independently,
// then draws one bar along intensity 0 for each range. Without a frame rate the old bars still go
// and none are drawn.
void UVaveTrendChart::ReplaceBars(QVector<QLineSeries*>& bars, const std::vector<std::pair<int, int>>& ranges)
{
    for (QLineSeries* bar : bars)
    {
        removeSeries(bar);
        delete bar;
    }
    bars.clear();
    const float rate = static_cast<float>(FrameRate());
    if (rate <= 0)
        return;
    for (const auto& [first, last] : ranges)
    {
        auto* bar = new QLineSeries;
        // Frame numbers are inclusive and the bar reaches one frame further on each side: frames
        // 10 to 12 at 20 per second run from 9 / 20 = 0.45 s to 13 / 20 = 0.65 s.
        bar->append((first - 1) / rate, 0);
        bar->append((last + 1) / rate, 0);
        QPen pen(kBarColour);
        pen.setWidth(kBarWidth);
        // A flat cap ends the thick line exactly at its end points; a square one would add half
        // the pen's width at each end.
        pen.setCapStyle(Qt::FlatCap);
        bar->setPen(pen);
        Attach(bar);
        bar->setVisible(true);
        bars.append(bar);
    }
}

void UVaveTrendChart::UpdateExclusiveSegments()
{
    std::vector<std::pair<int, int>> ranges;
    for (const UVaveExclusiveFrames& segment : UVaveExamDataMng::GetInstance()->GetExclusiveFrames())
        ranges.emplace_back(segment.BeginIndex, segment.EndIndex);
    ReplaceBars(m_vecExclusiveSeries, ranges);
}

void UVaveTrendChart::UpdateGapSegments()
{
    std::vector<std::pair<int, int>> ranges;
    for (const UVaveFrameSegment& segment : UVaveExamDataMng::GetInstance()->GetTimeline())
        if (segment.m_bGap)
            ranges.emplace_back(segment.m_nFirstFrame, segment.m_nLastFrame);
    ReplaceBars(m_vecGapSeries, ranges);
}
