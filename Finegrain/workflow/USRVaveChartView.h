#pragma once

#include <QChartView>
#include <QMap>
#include <QPointF>
#include <QVector>

#include <vector>

class QGraphicsItem;
class QGraphicsLineItem;
class UMeasAurelMSCQACurveSrcData;
class USRVaveChart;

// Shows the vessel profiles of the quality analysis on the curve chart: the
// curve data of one line at a time become series reduced to the visible
// window, the fitted curves' maximum and minimum get marks, and every curve
// is redrawn after a zoom or move. The same view measures horizontal
// distances on the chart with two clicks while the curve measurement is on,
// and hands each distance to the vessel QA message processor.
class USRVaveChartView : public QtCharts::QChartView
{
    Q_OBJECT
public:
    struct MarkerInfo {
        int nIndex = 0;
        float fValue = 0.0f;
        QVector<QGraphicsItem*> items;
    };
    struct MeasureInfo {
        int nId = 0;
        double dX1 = 0.0, dY1 = 0.0, dX2 = 0.0, dY2 = 0.0;
        QGraphicsLineItem* pLine = nullptr;
        QVector<QGraphicsItem*> items;
    };

    explicit USRVaveChartView(QWidget* parent = nullptr);
    ~USRVaveChartView() override;

    // Valid data are new curves of their line (taken over when bNewData) or
    // a redraw of the stored ones; invalid data say the line was deleted and
    // stay the sender's. Data of a line outside 0 to 7 are dropped.
    void UpdateCurveData(UMeasAurelMSCQACurveSrcData* pData, bool bNewData);
    void ShowRawCurve(bool bShow);
    void ShowFittedCurve(bool bShow);
    void SetRoiVisible(int nRoiIndex, bool bShow);
    void SetMeasureMode(bool bOn);
    // -1: the graphics of every mark, keeping where the marks lie.
    void RemoveMarkers(int nRoiIndex);
    // -1: the graphics of every finished measurement, keeping the records.
    void RemoveMeasureItems(int nMeasureId);
    // The curve's points in the visible window, about one per pixel column.
    QVector<QPointF> BuildCurvePoints(int nRoiIndex, const std::vector<float>& curve);

    USRVaveChart* GetChart() const { return m_pChart; }

signals:
    void sigChangeLegendRoiCheckState(int n_roi_index, bool b_show, bool b_delete_roi);
    void sigHasMeasCurveData(bool bHas);

public slots:
    void slotXScaleMinus();
    void slotXScalePlus();
    void slotXMoveLeft();
    void slotXMoveRight();
    void slotUpdateItemPos(qreal min, qreal max);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    USRVaveChart* m_pChart = nullptr;
    int m_nMeasureMode = 0;
    bool m_bMeasuring = false;
    QPointF m_ptStart;
    QPointF m_ptEnd;
    MeasureInfo m_curMeasure;
    QVector<MeasureInfo> m_vecMeasures;
    int m_nNextMeasureId = 1;
    QMap<int, MarkerInfo> m_mapMaxMarkers;
    QMap<int, MarkerInfo> m_mapMinMarkers;
    QMap<int, bool> m_mapRoiShown;
    QMap<int, UMeasAurelMSCQACurveSrcData*> m_mapCurveData;

private:
    enum class Mark { Plus, Cross };
    // The two lines of a mark at scene point p, added to the scene.
    QVector<QGraphicsItem*> DrawMark(const QPointF& p, Mark shape);
    void DestroyItems(QVector<QGraphicsItem*>& items);
    void DestroyMeasureGraphics(MeasureInfo& measure);
    void SetMarkItemsVisible(int nRoiIndex, bool bShow);
    // Marks drawn anew at their places in the current plot.
    void ReplaceMarkers();
    void ReplaceMeasures();
    QGraphicsItem* MakeLabel(int nId, const QPointF& at);
    // A zoom or move of the chart and, when it applies, the redraw of
    // every stored line.
    void ZoomOrMove(bool (USRVaveChart::*can)() const, bool (USRVaveChart::*op)());
};
