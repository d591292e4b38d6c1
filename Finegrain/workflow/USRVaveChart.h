#pragma once

#include <QChart>
#include <QFont>
#include <QMap>
#include <QPointF>
#include <QVector>

#include <queue>
#include <utility>
#include <vector>

QT_CHARTS_BEGIN_NAMESPACE
class QSplineSeries;
class QValueAxis;
QT_CHARTS_END_NAMESPACE

// The vessel lines of the curve analysis: at most this many, numbered from
// 0, each drawn in its colour of the table below, on the chart and on the
// result view's legend alike.
inline constexpr int kSRVaveRoiCount = 8;
inline constexpr const char* kSRVaveRoiColours[kSRVaveRoiCount] = {
    "#ffff00", "#ae84fe", "#0ef000", "#00a7ff", "#e358ff", "#ff9d00", "#00cf86", "#ff8080"};

// The chart of the vessel profiles: per line one raw curve and any number
// of fitted curves as spline series over a shared axis of sample positions
// and a fixed amplitude axis from 0 to 1. One horizontal window (zoom level
// 1 to 5 and an offset) serves every curve; the longest curve ever prepared
// sets its scale.
class USRVaveChart : public QtCharts::QChart
{
    Q_OBJECT
public:
    explicit USRVaveChart(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // False, nothing added, for a line outside 0 to 7: there is no colour
    // and no legend entry for it.
    bool AddCurveSeries(int nRoiIndex, const QVector<QPointF>& points, bool bFitted);
    bool RemoveRoiSeries(int nRoiIndex);
    // Gives a line's series new points in place, with the signals, legend
    // state and visibility that removing and adding them again would give,
    // without rebuilding their chart items. False, nothing changed, unless
    // the line has one raw series and exactly as many fitted ones.
    bool ReplaceRoiSeries(int nRoiIndex, const QVector<QPointF>& raw, const std::vector<QVector<QPointF>>& fitted);
    void SetRoiVisible(int nRoiIndex, bool bShow);
    void SetShowRawCurve(bool bShow);
    void SetShowFittedCurve(bool bShow);
    void SetCurveLength(int nRoiIndex, int nLength);

    bool MoveLeft();
    bool MoveRight();
    bool ScaleMinus();
    bool ScalePlus();
    // Whether the operation of the same name would apply now.
    bool CanMoveLeft() const;
    bool CanMoveRight() const;
    bool CanScaleMinus() const;
    bool CanScalePlus() const;
    // Empties every series, for a redraw that gives them all new points:
    // the range change before it then has no old points to lay out.
    void ClearSeriesPoints();
    void UpdateXRange();

    int GetXMin() const { return m_nXMin; }
    int GetXMax() const { return m_nXMax; }
    // The amplitude ticks of a plot of that height: the most of 11, 6, 3
    // and 2 (steps of 0.1, 0.2, 0.5 and 1) whose labels fit between their
    // neighbours, 2 when none do.
    static int FittingValueTicks(qreal plotHeight, const QFont& labelsFont);

private slots:
    void slotFitValueTicks(const QRectF& plotArea);

signals:
    void sigChangeLegendRoiCheckState(int n_roi_index, bool b_show, bool b_delete_roi);
    void sigXRangeChanged(qreal min, qreal max);
    void sigHasMeasCurveData(bool bHas);

protected:
    struct ShorterFirst {
        bool operator()(const std::pair<int, int>& a, const std::pair<int, int>& b) const
        {
            return a.second < b.second;
        }
    };
    using LengthQueue = std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, ShorterFirst>;

    // The longest recorded curve, 0 when none is.
    int LongestLength() const;

    int m_nScaleLevel = 1;
    int m_nXMin = 0;
    int m_nXMax = 10;
    double m_dXOffset = 0.0;
    QtCharts::QValueAxis* m_pAxisX = nullptr;
    QtCharts::QValueAxis* m_pAxisY = nullptr;
    QMap<int, QtCharts::QSplineSeries*> m_mapRawSeries;
    QMap<int, QVector<QtCharts::QSplineSeries*>> m_mapFittedSeries;
    // Both kinds start shown, as the function panel shows them checked.
    bool m_bShowRawCurve = true;
    bool m_bShowFittedCurve = true;
    QMap<int, bool> m_mapRoiChecked;
    LengthQueue m_queCurveLength;
};
