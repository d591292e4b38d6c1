#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QtCharts/QChartView>

class UVaveFUTICChart;

// The view of the time-intensity curve chart in the follow-up charts page:
// the two switches reach the chart and the curve controller, a click makes
// the curve controller the active one and tells the charts view; the wheel
// does nothing.
class UVaveFUTICChartWidget : public QtCharts::QChartView
{
    Q_OBJECT
public:
    UVaveFUTICChartWidget(int parameter, QWidget* parent);
    ~UVaveFUTICChartWidget() override;

    // The chart's switches, kept in the curve controller too.
    void SetTICFITShow(bool showTIC, bool showFIT);
    void ChangeShowRoi(int roi);
    // A green border when active, the grey one otherwise.
    void SetActived(bool active);

    UVaveFUTICChart* GetChart() const { return m_pChart; }
    int GetParameter() const { return m_nParameter; }

signals:
    void sigOnChartViewClicked(ZuzudadoDOParamImgType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    UVaveFUTICChart* m_pChart = nullptr;
    int m_nParameter;
};
