#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QtCharts/QChartView>

class UVaveFUCommonChart;

// The view of one parameter chart in the follow-up charts page: a click
// makes the parameter's controller the active one and tells the charts
// view; the wheel does nothing.
class UVaveFUCommonChartWidget : public QtCharts::QChartView
{
    Q_OBJECT
public:
    UVaveFUCommonChartWidget(ZuzudadoDOParamImgType parameter, QWidget* parent);
    ~UVaveFUCommonChartWidget() override;

    void ChangeRoiShowState(int roi, bool show);
    // A green border when active, the grey one otherwise.
    void SetActived(bool active);

    UVaveFUCommonChart* GetChart() const { return m_pChart; }
    ZuzudadoDOParamImgType GetParameter() const { return m_nParameter; }

signals:
    void sigOnChartViewClicked(ZuzudadoDOParamImgType type);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    UVaveFUCommonChart* m_pChart = nullptr;
    ZuzudadoDOParamImgType m_nParameter;
};
