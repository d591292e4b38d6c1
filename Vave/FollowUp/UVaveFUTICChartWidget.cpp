/*
 * Wraps the curve chart in a view whose border shows the active state, and passes the switches and
 * the region on to the chart. The switches are also stored in the curve controller, if the manager
 * has one, where the window reads them when it is built. A press makes this chart's controller
 * active, then emits the signal, then lets the base handle the event.
 */
#include "UVaveFUTICChartWidget.h"

#include "UVaveFUManager.h"
#include "UVaveFUTICChart.h"
#include "UVaveFUTICChartController.h"

namespace
{
const char* const kGreyBorder = "UVaveFUTICChartWidget{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}";
const char* const kGreenBorder = "UVaveFUTICChartWidget{border:2px;border-style:solid;border-color:rgb(0, 255, 0)}";
} // namespace

UVaveFUTICChartWidget::UVaveFUTICChartWidget(int parameter, QWidget* parent)
    // The view is made on the chart: made without one it would make a
    // chart of its own, which a later chart only releases.
    : QtCharts::QChartView(new UVaveFUTICChart(parameter), parent), m_nParameter(parameter)
{
    // The cast holds because the base was given a UVaveFUTICChart above.
    m_pChart = static_cast<UVaveFUTICChart*>(chart());
    setRenderHint(QPainter::Antialiasing);
    setStyleSheet(QString::fromLatin1(kGreyBorder));
}

UVaveFUTICChartWidget::~UVaveFUTICChartWidget()
{
    // A deleted graphics item leaves its scene, so the scene does not delete the chart again.
    delete m_pChart;
}

void UVaveFUTICChartWidget::SetTICFITShow(bool showTIC, bool showFIT)
{
    m_pChart->SetTICFITShow(showTIC, showFIT);
    // A missing controller gives null here: the chart still follows the switches, but nothing
    // stores them.
    if (auto* controller = dynamic_cast<UVaveFUTICChartController*>(
            UVaveFUManager::GetInstance()->FindController(UVaveFUManager::kTicChartType)))
    {
        controller->SetTICChecked(showTIC);
        controller->SetFITChecked(showFIT);
    }
}

void UVaveFUTICChartWidget::ChangeShowRoi(int roi)
{
    m_pChart->ChangeShowRoi(roi);
}

void UVaveFUTICChartWidget::SetActived(bool active)
{
    setStyleSheet(QString::fromLatin1(active ? kGreenBorder : kGreyBorder));
}

void UVaveFUTICChartWidget::mousePressEvent(QMouseEvent* event)
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    // Set before the signal, so that its receivers already find the new active controller.
    manager->SetActiveController(manager->FindController(m_nParameter));
    emit sigOnChartViewClicked(ZuzudadoDOParamImgType(m_nParameter));
    QtCharts::QChartView::mousePressEvent(event);
}

void UVaveFUTICChartWidget::wheelEvent(QWheelEvent*) {}
