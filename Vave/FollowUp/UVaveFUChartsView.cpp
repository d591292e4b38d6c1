/*
 * Holds one chart widget per parameter type and lays the charts out on stacked pages of four or
 * one. The charts outlive the pages: a rebuild takes them back to this view, deletes the pages and
 * deals the charts out again in the manager's parameter order, with the time-intensity chart
 * first. The manager's active controller decides which chart is marked and which page is in front.
 * Only charts found in the map are placed, so the map has to be up to date before a rebuild.
 */
#include "UVaveFUChartsView.h"

#include "UEnvironmentConfig.h"
#include "UVaveFUChartController.h"
#include "UVaveFUCommonChartWidget.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChartWidget.h"
#include "VaveButtonStyles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{
constexpr int kTic = UVaveFUManager::kTicChartType;

// The map key tells which class to cast to. The casts hold because AddChart stores a
// UVaveFUTICChartWidget under kTic and a UVaveFUCommonChartWidget under any other type.
void SetChartActived(int type, QtCharts::QChartView* chart, bool active)
{
    if (type == kTic)
        static_cast<UVaveFUTICChartWidget*>(chart)->SetActived(active);
    else
        static_cast<UVaveFUCommonChartWidget*>(chart)->SetActived(active);
}
} // namespace

UVaveFUChartsView::UVaveFUChartsView(QWidget* parent) : QFrame(parent)
{
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("UI_PATH", true);
    // A missing location becomes an empty string. Backslashes are turned round because the path
    // goes into style sheets, where a backslash is an escape character.
    m_strImageFolder = QString::fromUtf8(location != nullptr ? location : "").replace('\\', '/');
    setStyleSheet(QStringLiteral("UVaveFUChartsView{border:2px;border-style:solid;border-color:rgb(65, 65, 65)}"));

    m_pPages = new QStackedWidget();
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(50);
    row->addWidget(m_pPages);
    row->addSpacing(50);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(40);
    column->addLayout(row);
    setLayout(column);

    // The three buttons are children of the view but in no layout. They lie in the margins left
    // above, and resizeEvent places them.
    m_pSwitchButton = new QPushButton(this);
    SetSwitchImage("Button_Zoom_Normal.png");
    m_pNextButton = new QPushButton(this);
    m_pNextButton->setStyleSheet(VaveRoundBorderImageButtonStyle.arg(
        m_strImageFolder + QStringLiteral("List_SlideTips_Right2_Normal.png"),
        m_strImageFolder + QStringLiteral("List_SlideTips_Right2_Invalid.png")));
    m_pPreviousButton = new QPushButton(this);
    m_pPreviousButton->setStyleSheet(VaveRoundBorderImageButtonStyle.arg(
        m_strImageFolder + QStringLiteral("List_SlideTips_Left_Normal.png"),
        m_strImageFolder + QStringLiteral("List_SlideTips_Left_Invalid.png")));
    m_pNextButton->hide();
    m_pPreviousButton->hide();

    connect(m_pNextButton, &QPushButton::clicked, this, &UVaveFUChartsView::slotPageChange);
    connect(m_pPreviousButton, &QPushButton::clicked, this, &UVaveFUChartsView::slotPageChange);
    connect(m_pSwitchButton, &QPushButton::clicked, this, &UVaveFUChartsView::slotSwitchClicked);
}

UVaveFUChartsView::~UVaveFUChartsView() = default;

void UVaveFUChartsView::SetSwitchImage(const char* image)
{
    const QString path = m_strImageFolder + QString::fromLatin1(image);
    m_pSwitchButton->setStyleSheet(VaveRoundImageButtonStyle.arg(path, path));
}

int UVaveFUChartsView::GetCurrentPage() const
{
    return m_pPages->currentIndex();
}

void UVaveFUChartsView::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Centres the 30 pixel high arrows on the area below the 40 pixel strip. At a height of 640
    // this gives 325, so an arrow spans 325 to 355 around 340, the middle between 40 and 640.
    const int middle = (height() - 40) / 2 + 25;
    m_pSwitchButton->setGeometry(width() - 35, 5, 30, 30);
    m_pNextButton->setGeometry(width() - 35, middle, 30, 30);
    m_pPreviousButton->setGeometry(5, middle, 30, 30);
}

QtCharts::QChartView* UVaveFUChartsView::AddChart(int type, bool giveSwitches)
{
    QtCharts::QChartView* chart = nullptr;
    if (type == kTic)
    {
        auto* tic = new UVaveFUTICChartWidget(type, this);
        connect(tic, &UVaveFUTICChartWidget::sigOnChartViewClicked, this, &UVaveFUChartsView::slotOnChartViewClicked);
        // A recreated curve chart gets back the switches remembered from the last SetTicFitShown.
        // That method passes false because it sets them itself afterwards.
        if (giveSwitches)
            tic->SetTICFITShow(m_bTicShown, m_bFitShown);
        chart = tic;
    }
    else
    {
        auto* common = new UVaveFUCommonChartWidget(ZuzudadoDOParamImgType(type), this);
        connect(common, &UVaveFUCommonChartWidget::sigOnChartViewClicked, this,
                &UVaveFUChartsView::slotOnChartViewClicked);
        chart = common;
    }
    // The type must not be charted yet: inserting over an entry would replace the pointer and
    // leave the old widget without an owner in the map.
    m_Charts.insert(type, chart);
    return chart;
}

void UVaveFUChartsView::RemoveChart(int type)
{
    const auto found = m_Charts.find(type);
    if (found == m_Charts.end())
        return;
    QtCharts::QChartView* chart = found.value();
    // The entry goes before the widget does, so the map never holds a pointer to a deleted chart.
    m_Charts.erase(found);
    disconnect(chart, nullptr, this, nullptr);
    delete chart;
}

// With `recreate` the charts are made anew from the manager's controllers; without it the existing
// widgets are only dealt out again.
void UVaveFUChartsView::RebuildPages(bool recreate)
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    const int n = int(manager->GetControllers().size());
    const std::vector<int32_t> order = manager->GetParamOrder();

    if (recreate)
    {
        // Works on a copy of the keys, since RemoveChart erases from the map during the loop.
        const QList<int> types = m_Charts.keys();
        for (int type : types)
            RemoveChart(type);
        if (!order.empty() && manager->FindController(order.back()) != nullptr)
            AddChart(order.back(), true);
        // The last type was handled just above. Writing i + 1 < size() also copes with an empty
        // order, where size() - 1 would wrap round to a huge number.
        for (size_t i = 0; i + 1 < order.size(); ++i)
        {
            if (manager->FindController(order[i]) != nullptr)
                AddChart(order[i], true);
        }
    }

    // Rounds up: five controllers at four to a page give (5 + 3) / 4 = 2 pages. The count comes
    // from the controllers, not from the chart map.
    m_nPageCount = n == 0 ? 0 : (n + m_nChartsPerPage - 1) / m_nChartsPerPage;

    // The charts leave the old pages before these go.
    for (QtCharts::QChartView* chart : m_Charts)
    {
        // A widget deletes its children, so a chart still under a page would be destroyed with it
        // while the map kept its pointer.
        chart->hide();
        chart->setParent(this);
    }
    // Runs backwards so that removing a page does not shift the indexes still to be visited.
    // removeWidget does not delete the page, hence the explicit delete.
    for (int i = m_pPages->count() - 1; i >= 0; --i)
    {
        QWidget* page = m_pPages->widget(i);
        m_pPages->removeWidget(page);
        delete page;
    }
    m_Pages.clear();

    // One scan through the parameter order for all pages; the curve chart
    // is placed first and never again.
    size_t scan = 0;
    auto nextChart = [&]() -> QtCharts::QChartView* {
        while (scan < order.size())
        {
            // `scan` is captured by reference and moves on with every call, so the next page
            // continues where the last one stopped. A type without a chart is passed over and
            // leaves no gap.
            const int type = order[scan++];
            if (type == kTic)
                continue;
            const auto found = m_Charts.find(type);
            if (found != m_Charts.end())
                return found.value();
        }
        return nullptr;
    };
    for (int g = 0; g < m_nPageCount; ++g)
    {
        auto* page = new QWidget(m_pPages);
        m_Pages.append(page);
        auto* grid = new QGridLayout();
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        for (int s = 0; s < m_nChartsPerPage; ++s)
        {
            int row = 0;
            int column = 0;
            if (m_nChartsPerPage == 4)
            {
                grid->setRowStretch(0, 1);
                grid->setRowStretch(1, 1);
                grid->setColumnStretch(0, 1);
                grid->setColumnStretch(1, 1);
                // Fills row by row: s = 2 goes to row 1, column 0, and s = 3 to row 1, column 1.
                // With one chart to a page the cell stays 0, 0.
                row = s / 2;
                column = s % 2;
            }
            QtCharts::QChartView* chart = nullptr;
            if (g == 0 && s == 0 && m_Charts.contains(kTic))
                chart = m_Charts.value(kTic);
            else
                chart = nextChart();
            // The last page may run out of charts: with five, the second page holds one and its
            // other cells stay empty.
            if (chart != nullptr)
            {
                grid->addWidget(chart, row, column);
                chart->show();
            }
        }
        page->setLayout(grid);
        m_pPages->addWidget(page);
    }

    m_pNextButton->setVisible(m_nPageCount >= 2);
    m_pPreviousButton->setVisible(m_nPageCount >= 2);
    ShowActiveChart();
    update();
}

void UVaveFUChartsView::ShowActiveChart()
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    const UVaveFUChartController* active = manager->GetActiveController();
    if (active == nullptr)
        return;
    const int activeType = active->GetType();
    for (auto it = m_Charts.begin(); it != m_Charts.end(); ++it)
        SetChartActived(it.key(), it.value(), it.key() == activeType);
    // Sent before the page is chosen, and also when the active type has no chart in the map.
    emit sigUpdateActivedController();

    const bool hasTic = m_Charts.contains(kTic);
    if (hasTic && activeType == kTic)
    {
        m_pPages->setCurrentIndex(0);
        return;
    }
    // Works out the slot RebuildPages gave the active chart. With the curve chart in slot 0 and
    // three other charts ahead of the active one, the position is 4, which at four to a page is
    // page 1, the second.
    int position = hasTic ? 1 : 0;
    const std::vector<int32_t>& order = manager->GetParamOrder();
    for (size_t i = 0; i + 1 < order.size(); ++i)
    {
        // Types without a chart take no slot in the layout either, so they must not be counted.
        if (!m_Charts.contains(order[i]))
            continue;
        if (order[i] == activeType)
            break;
        ++position;
    }
    // If the loop ends without a match, the position is the slot after all the charts counted,
    // which is right for an active type that stands last in the order.
    const int page = position / m_nChartsPerPage;
    if (page != m_pPages->currentIndex())
        m_pPages->setCurrentIndex(page);
}

void UVaveFUChartsView::SetTicFitShown(bool curve, bool fittedCurve)
{
    m_bTicShown = curve;
    m_bFitShown = fittedCurve;
    if (curve || fittedCurve)
    {
        emit sigUpdateActivedController();
        if (m_Charts.contains(kTic))
        {
            ShowActiveChart();
        }
        else
        {
            AddChart(kTic, false);
            // The page count is taken from the manager's controllers, so the controller for the
            // curves has to exist before this method is called.
            RebuildPages(false);
        }
        // Either branch leaves a curve chart in the map, so the lookup cannot give null here.
        static_cast<UVaveFUTICChartWidget*>(m_Charts.value(kTic))->SetTICFITShow(curve, fittedCurve);
        return;
    }
    // The controller goes first, so that the listeners and the new page count no longer include
    // it.
    UVaveFUManager::GetInstance()->DeleteController(kTic);
    emit sigUpdateActivedController();
    RemoveChart(kTic);
    RebuildPages(false);
}

void UVaveFUChartsView::slotAddCommonChartView(ZuzudadoDOParamImgType type)
{
    emit sigUpdateActivedController();
    // A type charted already is made anew.
    RemoveChart(type);
    AddChart(type, false);
    RebuildPages(false);
}

void UVaveFUChartsView::slotDelCommonChartView(ZuzudadoDOParamImgType type)
{
    emit sigUpdateActivedController();
    // Does nothing for a type that has no chart; the pages are laid out again all the same.
    RemoveChart(type);
    RebuildPages(false);
}

void UVaveFUChartsView::slotChangeRoiShowState(int roi, bool show)
{
    const UVaveFUChartController* active = UVaveFUManager::GetInstance()->GetActiveController();
    if (active == nullptr)
        return;
    // The change goes to the active type's chart alone. Without such a chart there is nothing to
    // redraw.
    const auto found = m_Charts.find(active->GetType());
    if (found == m_Charts.end())
        return;
    if (active->GetType() == kTic)
        static_cast<UVaveFUTICChartWidget*>(found.value())->ChangeShowRoi(roi);
    else
        static_cast<UVaveFUCommonChartWidget*>(found.value())->ChangeRoiShowState(roi, show);
}

void UVaveFUChartsView::slotUpdateChartsView()
{
    RebuildPages(true);
}

void UVaveFUChartsView::slotChangeChartsViewOrder()
{
    RebuildPages(false);
}

void UVaveFUChartsView::slotOnChartViewClicked(ZuzudadoDOParamImgType type)
{
    // The clicked type serves only as a check. What gets marked is the manager's active
    // controller, so the manager must know of the change before the chart's signal arrives.
    if (m_Charts.contains(type))
        ShowActiveChart();
}

void UVaveFUChartsView::slotPageChange()
{
    // Without pages there is nothing to turn to (and nothing to divide by).
    if (m_nPageCount <= 0)
        return;
    int page = m_pPages->currentIndex();
    // Paging wraps at both ends: with three pages, next from page 2 gives 3 % 3 = 0, and previous
    // from page 0 gives 2.
    if (sender() == m_pNextButton)
        page = (page + 1) % m_nPageCount;
    else if (sender() == m_pPreviousButton)
        page = (page - 1 < 0 ? m_nPageCount - 1 : page - 1) % m_nPageCount;
    else
        return;
    m_pPages->setCurrentIndex(page);
    update();
}

void UVaveFUChartsView::slotSwitchClicked()
{
    if (m_nChartsPerPage == 4)
    {
        m_nChartsPerPage = 1;
        SetSwitchImage("Zoom4_Button_Normal.png");
    }
    else
    {
        m_nChartsPerPage = 4;
        SetSwitchImage("Button_Zoom_Normal.png");
    }
    // The number of pages depends on the charts per page, so they are built again. The rebuild
    // ends by turning to the page that now holds the active chart.
    RebuildPages(false);
}
