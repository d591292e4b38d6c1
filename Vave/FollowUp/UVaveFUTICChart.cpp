/*
 * Draws the time-intensity curves of the compared exams, one region of interest at a time. The
 * constructor builds a measured and a fitted series per exam for each region the curve controller
 * knows, and stores the region's highest value and longest time. Switching regions or curve kinds
 * afterwards only changes visibility, title, legend markers and axis ranges, without reading the
 * exams again. SetTICFITShow remembers the chosen kinds so that ChangeShowRoi can apply them to
 * the next region.
 */
#include "UVaveFUTICChart.h"

#include "UVaveFUFileInfo.h"
#include "UVaveFUManager.h"
#include "UVaveFUTICChartController.h"
#include "UVaveLocalROIStudy.h"
#include "VaveFUChartSupport.h"

#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

UVaveFUTICChart::UVaveFUTICChart(int parameter) : m_nParameter(parameter)
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    std::map<std::string, std::map<int32_t, UVaveFURoiData>> curves;
    std::map<int32_t, bool> checked;
    // A missing controller, or one of another class, gives null; both maps then stay empty and the
    // chart has axes but no curves.
    if (const auto* controller =
            dynamic_cast<const UVaveFUTICChartController*>(manager->FindController(UVaveFUManager::kTicChartType)))
    {
        curves = controller->GetCurves();
        checked = controller->GetRoiCheckStates();
    }

    m_Files = VaveFUComparedFiles(manager);
    std::vector<QString> labels;
    std::vector<int32_t> frameRates;
    for (const std::string& path : m_Files)
    {
        UVaveFUFileInfo info;
        manager->GetFileInfo(path, info);
        // Both lists get one entry per path, so labels[i] and frameRates[i] belong to m_Files[i].
        labels.push_back(VaveFUDateLabel(info.nSavedDateTime));
        frameRates.push_back(info.nFrameRate);
    }

    // The map is sorted by region number, so the checked region with the lowest number is shown
    // first.
    for (const auto& [roi, isChecked] : checked)
    {
        if (isChecked)
        {
            m_nCurrentRoi = roi;
            break;
        }
    }

    VaveFUStyleChart(this);
    m_pAxisX = new QtCharts::QValueAxis();
    VaveFUStyleAxis(m_pAxisX, QStringLiteral("Time/s"));
    m_pAxisY = new QtCharts::QValueAxis();
    VaveFUStyleAxis(m_pAxisY, QStringLiteral("dB"));
    // The axes must belong to the chart before a series can be attached to them.
    addAxis(m_pAxisX, Qt::AlignBottom);
    addAxis(m_pAxisY, Qt::AlignLeft);

    // Unchecked regions get their series too, hidden, so that ChangeShowRoi can show them later.
    for (const auto& entry : checked)
    {
        // A named copy, not a structured binding: the lambda below uses it,
        // and clang before 16 cannot capture a binding.
        const int32_t roi = entry.first;
        float highest = 0;
        float longest = 0;
        for (size_t i = 0; i < m_Files.size(); ++i)
        {
            const auto file = curves.find(m_Files[i]);
            if (file == curves.end())
                continue;
            const auto record = file->second.find(roi);
            if (record == file->second.end())
                continue;
            const UVaveFURoiData& data = record->second;
            // Without a frame rate the curve has no time axis.
            const double rate = double(frameRates[i]);
            if (rate <= 0)
                continue;
            const int n = std::max(data.nArraySize, 0);
            // The colour depends on the exam's position, not on the region, so an exam looks the
            // same in each region.
            const QPen pen(UVaveLocalROIStudy::GetRoiColor(int32_t(i) + 1), 2);
            auto addCurve = [&](const float* values, QMap<int, QVector<QtCharts::QLineSeries*>>& byRoi) {
                auto* series = new QtCharts::QLineSeries();
                // A null curve still yields an empty series.
                for (int k = 0; values != nullptr && k < n; ++k)
                {
                    // Sample k lies at k / rate seconds: 50 values at a rate of 10 run from 0 to
                    // 4.9 s, and the stored length is 50 / 10 = 5 s.
                    series->append(k / rate, double(values[k]));
                    highest = std::max(highest, values[k]);
                }
                series->setPen(pen);
                series->setName(labels[i]);
                // Added to the chart first, as Qt attaches an axis only to a series that is
                // already in the same chart.
                addSeries(series);
                series->attachAxis(m_pAxisX);
                series->attachAxis(m_pAxisY);
                byRoi[roi].append(series);
                series->setVisible(roi == m_nCurrentRoi);
            };
            addCurve(data.pTIC, m_TICSeries);
            addCurve(data.pFittedTIC, m_FITSeries);
            longest = std::max(longest, float(n / rate));
        }
        m_HighestValue[roi] = highest;
        m_LongestTime[roi] = longest;
    }
    m_pAxisX->setRange(0, double(LongestTime(m_nCurrentRoi)));
    m_pAxisY->setRange(0, double(HighestValue(m_nCurrentRoi)));
}

UVaveFUTICChart::~UVaveFUTICChart()
{
    // The series go with the chart; the axes are unbound first, as Qt
    // stops the program on a bound axis destroyed.
    removeAllSeries();
    // removeAllSeries has deleted the series, so the pointers in these lists are no longer valid.
    m_TICSeries.clear();
    m_FITSeries.clear();
    removeAxis(m_pAxisX);
    // removeAxis gives the ownership back to the caller, so the axis has to be deleted here.
    delete m_pAxisX;
    removeAxis(m_pAxisY);
    delete m_pAxisY;
}

float UVaveFUTICChart::HighestValue(int roi) const
{
    const auto found = m_HighestValue.find(roi);
    return found != m_HighestValue.end() ? found->second : 0.0F;
}

float UVaveFUTICChart::LongestTime(int roi) const
{
    const auto found = m_LongestTime.find(roi);
    return found != m_LongestTime.end() ? found->second : 0.0F;
}

void UVaveFUTICChart::SetSeriesVisible(int roi, bool tic, bool fit)
{
    // A region without curves gives an empty list, so an unknown number changes nothing.
    for (QtCharts::QLineSeries* series : m_TICSeries.value(roi))
        series->setVisible(tic);
    for (QtCharts::QLineSeries* series : m_FITSeries.value(roi))
        series->setVisible(fit);
}

// Applies the two kinds to the current region; for region 2 with both shown the title is
// "ROI-2-TIC-FIT".
void UVaveFUTICChart::SetTICFITShow(bool showTIC, bool showFIT)
{
    QString title = QStringLiteral("ROI-%1").arg(m_nCurrentRoi);
    if (showTIC)
        title += QStringLiteral("-TIC");
    if (showFIT)
        title += QStringLiteral("-FIT");
    setTitle(title);
    SetSeriesVisible(m_nCurrentRoi, showTIC, showFIT);
    // With both kinds the legend names each exam once, by its measured
    // curve; with the fitted curves alone their markers name the exams.
    for (QtCharts::QLineSeries* series : m_FITSeries.value(m_nCurrentRoi))
    {
        // Done after the series' visibility is set, because Qt's legend shows or hides a marker
        // along with its series and would undo this choice.
        for (QtCharts::QLegendMarker* marker : legend()->markers(series))
            marker->setVisible(showFIT && !showTIC);
    }
    // The ranges cover measured and fitted curves together, so hiding one kind does not rescale
    // the axes.
    m_pAxisX->setRange(0, double(LongestTime(m_nCurrentRoi)));
    m_pAxisY->setRange(0, double(HighestValue(m_nCurrentRoi)));
    m_bTICShown = showTIC;
    m_bFITShown = showFIT;
}

void UVaveFUTICChart::ChangeShowRoi(int roi)
{
    // The old region is hidden while m_nCurrentRoi still names it; the calls below touch only the
    // new one and would leave its curves on screen.
    SetSeriesVisible(m_nCurrentRoi, false, false);
    SetSeriesVisible(roi, true, true);
    m_nCurrentRoi = roi;
    // Narrows the new region to the remembered kinds and updates title, legend and axes, so it
    // needs m_nCurrentRoi set before.
    SetTICFITShow(m_bTICShown, m_bFITShown);
}
