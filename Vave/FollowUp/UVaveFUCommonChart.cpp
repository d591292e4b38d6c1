/*
 * Draws one parameter's values over the compared exams, with a line for each region. The
 * constructor takes the exam list from the manager, sets up both axes and then calls
 * CreateRoiSeries, which replaces the parameter's controller and turns its values into lines. Exam
 * i sits at 10 * i + 10 on the horizontal axis; labels and points both use that formula and must
 * change together. The axes have to be on the chart before a line is attached to them.
 */
#include "UVaveFUCommonChart.h"

#include "UVaveFUChartController.h"
#include "UVaveFUFileInfo.h"
#include "UVaveFUManager.h"
#include "UVaveLocalROIStudy.h"
#include "VaveFUChartSupport.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace
{
// The category axis refuses a label it already holds, which would leave the
// second exam of a day without one: repeats get " (2)", " (3)" and so on.
QString UniqueCategoryLabel(QtCharts::QCategoryAxis* axis, const QString& label)
{
    // With "A" and "A (2)" already held, another "A" tries n = 2, then n = 3, and becomes "A (3)".
    const QStringList held = axis->categoriesLabels();
    QString unique = label;
    for (int n = 2; held.contains(unique); ++n)
        unique = QStringLiteral("%1 (%2)").arg(label).arg(n);
    return unique;
}
} // namespace

UVaveFUCommonChart::UVaveFUCommonChart(ZuzudadoDOParamImgType parameter) : m_nParameter(parameter)
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    m_Files = VaveFUComparedFiles(manager);

    VaveFUStyleChart(this);
    setTitle(VaveParamAbbrs.value(m_nParameter));

    m_pAxisX = new QtCharts::QCategoryAxis();
    VaveFUStyleAxis(m_pAxisX, QStringLiteral("Acquisition time"));
    const int n = int(m_Files.size());
    // Three exams give a range of 0 to 40 with points at 10, 20 and 30, so a free step remains at
    // both ends.
    m_pAxisX->setRange(0, 10.0 * n + 10);
    for (int i = 0; i < n; ++i)
    {
        UVaveFUFileInfo info;
        manager->GetFileInfo(m_Files[size_t(i)], info);
        m_pAxisX->append(UniqueCategoryLabel(m_pAxisX, VaveFUDateLabel(info.nSavedDateTime)), 10.0 * i + 10);
    }

    m_pAxisY = new QtCharts::QValueAxis();
    m_pAxisY->setRange(0, 10);
    VaveFUStyleAxis(m_pAxisY, VaveParamUnits.value(m_nParameter));

    m_pAxisX->setLabelsPosition(QtCharts::QCategoryAxis::AxisLabelsPositionOnValue);
    addAxis(m_pAxisX, Qt::AlignBottom);
    addAxis(m_pAxisY, Qt::AlignLeft);

    CreateRoiSeries();
}

UVaveFUCommonChart::~UVaveFUCommonChart()
{
    // Qt stops the program when a bound axis or series is destroyed: each
    // is unbound first.
    for (QtCharts::QLineSeries* series : m_RoiSeries)
    {
        // removeSeries hands ownership back to the caller, which is why the delete must follow;
        // removeAxis below does the same.
        removeSeries(series);
        delete series;
    }
    m_RoiSeries.clear();
    removeAxis(m_pAxisX);
    delete m_pAxisX;
    removeAxis(m_pAxisY);
    delete m_pAxisY;
}

void UVaveFUCommonChart::CreateRoiSeries()
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    // Every build starts from the controller's defaults.
    manager->DeleteController(m_nParameter);
    UVaveFUChartController* controller = manager->CreateController(m_nParameter);
    if (controller == nullptr)
        return;
    // Both maps are copies, so SetRoiChecked can change the controller while the loop runs over
    // them.
    const std::map<int32_t, bool> checked = controller->GetRoiCheckStates();
    const std::map<std::string, std::map<int32_t, float>> values = controller->GetValues();

    // The bounds carry on from region to region, so the last setRange takes in the values of every
    // line. Starting lowest at 0 keeps zero on the axis when all values are positive.
    float lowest = 0;
    float highest = -1;
    for (const auto& [roi, isChecked] : checked)
    {
        auto* series = new QtCharts::QLineSeries();
        for (size_t i = 0; i < m_Files.size(); ++i)
        {
            const auto file = values.find(m_Files[i]);
            if (file == values.end())
                continue;
            const auto value = file->second.find(roi);
            if (value == file->second.end())
                continue;
            const float v = value->second;
            series->append(10.0 * double(i) + 10, double(v));
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        // Reached when no region has had a value yet (0 against -1) or all values so far are zero.
        if (lowest >= highest)
        {
            m_pAxisY->setRange(0, 1);
        }
        else
        {
            // The head room lies above a negative highest value too (adding
            // a tenth of it would cut that point off).
            const double upper = std::fabs(highest) <= 1e-6F ? 1.0 : double(highest + std::fabs(highest) / 10);
            // Values from -5 to 20 give an axis from -5.5 to 22; without a negative value the axis
            // starts at 0.
            const double lower = lowest < 0 ? double(lowest + lowest / 10) : 0.0;
            m_pAxisY->setRange(lower, upper);
        }
        series->setPen(QPen(UVaveLocalROIStudy::GetRoiColor(roi), 2));
        series->setName(QStringLiteral("ROI %1").arg(roi));
        series->setPointsVisible(true);
        addSeries(series);
        series->attachAxis(m_pAxisX);
        series->attachAxis(m_pAxisY);
        m_RoiSeries.insert(roi, series);

        if (!isChecked)
        {
            series->setVisible(false);
        }
        else if (m_nShownSeries > 3)
        {
            // At most four regions are shown; further checked ones are
            // unchecked.
            series->setVisible(false);
            // The controller is told as well, so that its check state agrees with the hidden line.
            controller->SetRoiChecked(roi, false);
        }
        else
        {
            series->setVisible(true);
            ++m_nShownSeries;
        }
    }
}

void UVaveFUCommonChart::ChangeRoiShowState(int roi, bool show)
{
    // Only the line changes here; the controller's check state and m_nShownSeries stay as they
    // are.
    const auto found = m_RoiSeries.find(roi);
    if (found != m_RoiSeries.end())
        found.value()->setVisible(show);
}
