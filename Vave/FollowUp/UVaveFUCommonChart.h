#pragma once

#include "ZuzudadoDOParamImgType.h"

#include <QMap>
#include <QtCharts/QChart>

#include <string>
#include <vector>

namespace QtCharts
{
class QCategoryAxis;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The chart of one parameter in a follow-up comparison: one line per region
// through the parameter's value in each compared exam, the exams along the
// horizontal axis in the manager's order, each labelled with its date. Built
// once from the manager and a fresh controller of the parameter (which
// becomes the active one); never refreshed.
class UVaveFUCommonChart : public QtCharts::QChart
{
public:
    explicit UVaveFUCommonChart(ZuzudadoDOParamImgType parameter);
    ~UVaveFUCommonChart() override;

    UVaveFUCommonChart(const UVaveFUCommonChart&) = delete;
    UVaveFUCommonChart& operator=(const UVaveFUCommonChart&) = delete;

    // Shows or hides the region's line; a region without one is ignored.
    void ChangeRoiShowState(int roi, bool show);

    ZuzudadoDOParamImgType GetParameter() const { return m_nParameter; }
    QtCharts::QCategoryAxis* GetHorizontalAxis() const { return m_pAxisX; }
    QtCharts::QValueAxis* GetVerticalAxis() const { return m_pAxisY; }
    const QMap<int, QtCharts::QLineSeries*>& GetRoiSeries() const { return m_RoiSeries; }
    const std::vector<std::string>& GetComparedFiles() const { return m_Files; }

private:
    void CreateRoiSeries();

    QtCharts::QCategoryAxis* m_pAxisX = nullptr;
    QtCharts::QValueAxis* m_pAxisY = nullptr;
    ZuzudadoDOParamImgType m_nParameter;
    QMap<int, QtCharts::QLineSeries*> m_RoiSeries;
    std::vector<std::string> m_Files;
    int m_nShownSeries = 0;
};
