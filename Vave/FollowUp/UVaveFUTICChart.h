#pragma once

#include <QMap>
#include <QVector>
#include <QtCharts/QChart>

#include <map>
#include <string>
#include <vector>

namespace QtCharts
{
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The time-intensity curve chart of a follow-up comparison: for one region
// at a time the measured and the fitted curve of every compared exam, in
// the exam's colour and named by its date, over one time axis in seconds.
// Built once from the manager's curve controller (type 19), which must
// exist; afterwards only the region and the two switches change.
class UVaveFUTICChart : public QtCharts::QChart
{
public:
    explicit UVaveFUTICChart(int parameter);
    ~UVaveFUTICChart() override;

    UVaveFUTICChart(const UVaveFUTICChart&) = delete;
    UVaveFUTICChart& operator=(const UVaveFUTICChart&) = delete;

    // Shows the measured and fitted curves of the current region as asked,
    // retitles the chart and fits both axes to the region.
    void SetTICFITShow(bool showTIC, bool showFIT);
    // Makes another region the current one.
    void ChangeShowRoi(int roi);

    int GetParameter() const { return m_nParameter; }
    int GetCurrentRoi() const { return m_nCurrentRoi; }
    bool IsTICShown() const { return m_bTICShown; }
    bool IsFITShown() const { return m_bFITShown; }
    QtCharts::QValueAxis* GetTimeAxis() const { return m_pAxisX; }
    QtCharts::QValueAxis* GetIntensityAxis() const { return m_pAxisY; }
    const std::vector<std::string>& GetComparedFiles() const { return m_Files; }
    const QMap<int, QVector<QtCharts::QLineSeries*>>& GetTICSeries() const { return m_TICSeries; }
    const QMap<int, QVector<QtCharts::QLineSeries*>>& GetFITSeries() const { return m_FITSeries; }

private:
    // The largest value and the longest time of the region; 0 without.
    float HighestValue(int roi) const;
    float LongestTime(int roi) const;
    void SetSeriesVisible(int roi, bool tic, bool fit);

    QtCharts::QValueAxis* m_pAxisX = nullptr;
    QtCharts::QValueAxis* m_pAxisY = nullptr;
    std::map<int, float> m_HighestValue;
    std::map<int, float> m_LongestTime;
    bool m_bTICShown = false;
    bool m_bFITShown = false;
    int m_nParameter;
    std::vector<std::string> m_Files;
    int m_nCurrentRoi = -1;
    QMap<int, QVector<QtCharts::QLineSeries*>> m_TICSeries;
    QMap<int, QVector<QtCharts::QLineSeries*>> m_FITSeries;
};
