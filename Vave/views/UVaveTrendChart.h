#pragma once

#include <QChart>
#include <QMap>
#include <QPointF>
#include <QVector>

#include <array>
#include <vector>

class QGraphicsSimpleTextItem;
class QPen;

namespace QtCharts
{
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The time-intensity chart: one raw and one fitted curve per region (index
// 0 the whole image, 1 to 12 the local regions), the yellow Reference line at
// the current time, the bars of the excluded and gap segments, the label of
// the selected region's value, and the zooming and scrolling of the time
// axis. Time is in seconds: frame / the exam's frame rate. GUI thread only.
class UVaveTrendChart : public QtCharts::QChart
{
    Q_OBJECT

public:
    static constexpr int kMaxXScale = 5;

    explicit UVaveTrendChart(QGraphicsItem* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~UVaveTrendChart() override;

    // `points` holds one point per frame; a fitted curve draws the fitting
    // range only (as far as the points reach).
    bool AddCurve(int index, const std::vector<QPointF>& points, bool fitted);
    bool RemoveCurve(int index);
    void ClearAll();
    // Orientation 0 vertical at a time, 1 horizontal at an intensity.
    bool AddMarkLine(double value, int orientation, const QPen& pen, const QString& name);
    bool RemoveSeriesByName(const QString& name);
    void SetRawCurveShow(bool show);
    void SetFitCurveShow(bool show);
    void ShowLocalRoiCurve(int index, bool show);
    // Dashes the curves of that local region; -1 for none.
    void UpdateSelectedShow(int index);
    void SetCurrentTime(double time);
    void XScaleMinus(double centre);
    void XScalePlus(double centre);
    // A level outside 1 to 5 is taken as the nearest of them.
    void SetXScale(int level);
    // Axis 0 time, 1 intensity.
    void SetAxisRange(double minimum, double maximum, int axis);
    void Rescale();
    void UpdateValueLabel();
    void UpdateExclusiveSegments();
    void UpdateGapSegments();

    QtCharts::QValueAxis* GetAxisX() const { return m_pAxisX; }
    QtCharts::QValueAxis* GetAxisY() const { return m_pAxisY; }
    QtCharts::QLineSeries* GetReference() const { return m_pReference; }
    QtCharts::QLineSeries* GetRawSeries(int index) const { return m_mapRawSeries.value(index, nullptr); }
    QtCharts::QLineSeries* GetFitSeries(int index) const { return m_mapFitSeries.value(index, nullptr); }
    const QVector<QtCharts::QLineSeries*>& GetExclusiveSeries() const { return m_vecExclusiveSeries; }
    const QVector<QtCharts::QLineSeries*>& GetGapSeries() const { return m_vecGapSeries; }
    QGraphicsSimpleTextItem* GetValueLabel() const { return m_pValueLabel; }
    int GetXScale() const { return m_nXScale; }
    double GetCurrentTime() const { return m_dCurTime; }
    // The whole exam's length in seconds.
    static double ExamLength();

signals:
    void sigRangeChanged();

private:
    QtCharts::QLineSeries* NewReference();
    void Attach(QtCharts::QLineSeries* series);
    void SetTimeWindow(double minimum, double maximum);
    // The window of zoom level m_nXScale around `centre`.
    void ApplyZoom(double centre);
    void ReplaceBars(QVector<QtCharts::QLineSeries*>& bars, const std::vector<std::pair<int, int>>& ranges);

    QGraphicsSimpleTextItem* m_pValueLabel = nullptr;
    QMap<int, QtCharts::QLineSeries*> m_mapRawSeries;
    QMap<int, QtCharts::QLineSeries*> m_mapFitSeries;
    QVector<QtCharts::QLineSeries*> m_vecExclusiveSeries;
    QVector<QtCharts::QLineSeries*> m_vecGapSeries;
    QMap<int, QMap<double, double>> m_mapLookup;
    QMap<int, bool> m_mapRoiVisible;
    bool m_bRawCurveShow = true;
    bool m_bFitCurveShow = true;
    int m_nXScale = 1;
    double m_dCurTime = 0;
    std::array<double, 13> m_dRoiMax{};
    int m_nSelectedRoi = -1;
    double m_dRangeMin = 0;
    double m_dRangeMax = 0;
    QtCharts::QValueAxis* m_pAxisX;
    QtCharts::QValueAxis* m_pAxisY;
    QtCharts::QLineSeries* m_pReference = nullptr;
};
