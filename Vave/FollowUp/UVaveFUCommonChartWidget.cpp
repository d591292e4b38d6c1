/*
 * Shows one parameter chart in a bordered view and turns a mouse press into a change of the active
 * controller. The view creates the chart, keeps a typed pointer to it and deletes it.
 */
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
    // The view is made on the chart: made without one it would make a
    // chart of its own, which a later chart only releases.
    : QtCharts::QChartView(new UVaveFUCommonChart(parameter), parent), m_nParameter(parameter)
{
    m_pChart = static_cast<UVaveFUCommonChart*>(chart());
    setRenderHint(QPainter::Antialiasing);
    setStyleSheet(QString::fromLatin1(kGreyBorder));
}

UVaveFUCommonChartWidget::~UVaveFUCommonChartWidget()
{
    // This runs before the base destructor; a destroyed graphics item leaves its scene, so the
    // scene does not delete it again.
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
    // The controller is looked up at each press because building a chart replaces it. It becomes
    // active before the signal, so receivers already find the new one.
    manager->SetActiveController(manager->FindController(m_nParameter));
    emit sigOnChartViewClicked(m_nParameter);
    QtCharts::QChartView::mousePressEvent(event);
}

void UVaveFUCommonChartWidget::wheelEvent(QWheelEvent*) {}

void UVaveFUCommonChartWidget::resizeEvent(QResizeEvent* event)
{
    QtCharts::QChartView::resizeEvent(event);
}
