#pragma once

// What the follow-up charts share: the exams they compare, the date that
// names an exam, and the look of their titles, legends and axes.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace QtCharts
{
class QChart;
class QValueAxis;
} // namespace QtCharts

class UVaveFUManager;

// The manager's exam paths in their order, without the exams that take no
// part (checked flag false).
std::vector<std::string> VaveFUComparedFiles(UVaveFUManager* manager);

// The date of an exam's saved date-time stamp as eight digits, year, month
// and day ("%Y%m%d").
QString VaveFUDateLabel(int64_t savedDateTime);

// The charts' font: "Roboto" at the size, default weight, no italics.
QFont VaveFUChartFont(int pointSize);

// A transparent background, a white 12-point title, a white 8-point legend.
void VaveFUStyleChart(QtCharts::QChart* chart);

// A white axis of the charts: 10-point title, 8-point labels in "%.2f",
// white line, no grid lines.
void VaveFUStyleAxis(QtCharts::QValueAxis* axis, const QString& title);
