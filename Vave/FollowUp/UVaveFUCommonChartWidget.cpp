#include "UVaveFUCommonChartWidget.h"

#include "UVaveFUCommonChart.h"
#include "UVaveFUManager.h"

namespace
{
const char* const kGreyBorder =
    "UVaveFUCommonChartWidget{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}";
const char* const kGreenBorder =
    "UVaveFUCommonChartWidget{border:2px;border-style:solid;border-color:rgb(0, 255, 0)}";
} // namespace

UVaveFUCommonChartWidget::UVaveFUCommonChartWidget(ZuzudadoDOParamImgType parameter, QWidget* parent)
    : QtCharts::QChartView(parent), m_nParameter(parameter)
{
    setRenderHint(QPainter::Antialiasing);
    m_pChart = new UVaveFUCommonChart(parameter);
    setChart(m_pChart);
    setStyleSheet(QString::fromLatin1(kGreyBorder));
}

UVaveFUCommonChartWidget::~UVaveFUCommonChartWidget()
{
    delete m_pChart;
}

void UVaveFUCommonChartWidget::ChangeRoiShowState(int roi, bool show)
{
    m_pChart->ChangeRoiShowState(roi, show);
}

void UVaveFUCommonChartWidget::SetActived(bool active)
{
    setStyleSheet(QString::fromLatin1(active ? kGreenBorder : kGreyBorder));
}

void UVaveFUCommonChartWidget::mousePressEvent(QMouseEvent* event)
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    manager->SetActiveController(manager->FindController(m_nParameter));
    emit sigOnChartViewClicked(m_nParameter);
    QtCharts::QChartView::mousePressEvent(event);
}

void UVaveFUCommonChartWidget::wheelEvent(QWheelEvent*) {}

void UVaveFUCommonChartWidget::resizeEvent(QResizeEvent* event)
{
    QtCharts::QChartView::resizeEvent(event);
}
