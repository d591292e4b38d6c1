#pragma once

#include <QChartView>
#include <QPointF>

class QTimer;
class UFittingMarkItem;

// Shows the trend chart: a left press or a drag inside the plot area picks
// the point under the pointer (sigChangePts, in chart values), a held press
// picks again every 100 ms, and the two fitting marks stand on the time axis
// at the fitting range's ends.
class UVaveTrendChartView : public QtCharts::QChartView
{
    Q_OBJECT

public:
    static constexpr int kRepeatMs = 100;

    explicit UVaveTrendChartView(QWidget* parent);

    // Takes the chart over; the chart shown before (the one the view made
    // for itself, released by the base) is deleted.
    void setChart(QtCharts::QChart* chart);

    // The marks made again at the fitting range's times.
    void UpdateFittingMarks();

    // The least height at which every tick label and title of the chart's
    // axes shows whole. Lower, the chart hides every other label of the
    // vertical axis (their boxes would overlap), and lower still cuts them
    // and then the time axis' labels and title to "...".
    int LeastHeight() const;

    UFittingMarkItem* GetStartMark() const { return m_pStartMark; }
    UFittingMarkItem* GetEndMark() const { return m_pEndMark; }
    QTimer* GetRepeatTimer() const { return m_pRepeatTimer; }
    bool IsPressed() const { return m_bPressed; }

signals:
    void sigChangePts(QPointF point);

public slots:
    void onTimerTimeout();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_bPressed = false;
    QTimer* m_pRepeatTimer;
    UFittingMarkItem* m_pStartMark = nullptr;
    UFittingMarkItem* m_pEndMark = nullptr;
    // The height the chart took beside its plot area the last time that
    // held its labels.
    mutable qreal m_dBesidePlot = 0;
};
