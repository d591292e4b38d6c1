/*
 * Gives the follow-up charts their shared list of exams, date labels, font and styling. The
 * functions keep no state; the two styling ones take their fonts from VaveFUChartFont.
 */
#include "VaveFUChartSupport.h"

#include "UDateTime.h"
#include "UDicomPatientInfoToolKit.h"
#include "UVaveFUFileInfo.h"
#include "UVaveFUManager.h"

#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

std::vector<std::string> VaveFUComparedFiles(UVaveFUManager* manager)
{
    std::vector<std::string> files;
    for (const std::string& path : manager->GetFilePaths())
    {
        UVaveFUFileInfo info;
        // An exam is dropped only when its info is found and unticked; a path without info stays
        // in the list.
        if (manager->GetFileInfo(path, info) && !info.bChecked)
            continue;
        files.push_back(path);
    }
    return files;
}

QString VaveFUDateLabel(int64_t savedDateTime)
{
    // The day alone names the exam: its time of day is dropped.
    UDateTime date = UDicomPatientInfoToolKit::ConvertInt64ToTimeStruct(savedDateTime);
    date.SetTime(UTime(0));
    char text[160] = {};
    // Two exams of the same day therefore get the same label.
    date.ToString("%Y%m%d", text, false);
    return QString::fromLatin1(text);
}

QFont VaveFUChartFont(int pointSize)
{
    return QFont(QStringLiteral("Roboto"), pointSize);
}

void VaveFUStyleChart(QtCharts::QChart* chart)
{
    // Alpha 0 makes the brush fully transparent, so the grey value does not show.
    chart->setBackgroundBrush(QBrush(QColor(100, 100, 100, 0), Qt::SolidPattern));
    chart->legend()->setLabelColor(Qt::white);
    chart->legend()->setFont(VaveFUChartFont(8));
    chart->setTitleFont(VaveFUChartFont(12));
    chart->setTitleBrush(QBrush(Qt::white, Qt::SolidPattern));
}

void VaveFUStyleAxis(QtCharts::QValueAxis* axis, const QString& title)
{
    axis->setTitleFont(VaveFUChartFont(10));
    axis->setTitleText(title);
    axis->setLabelsFont(VaveFUChartFont(8));
    // A printf pattern for the numbers: 3.14159 is shown as 3.14.
    axis->setLabelFormat(QStringLiteral("%.2f"));
    axis->setTitleBrush(QBrush(Qt::white, Qt::SolidPattern));
    axis->setLabelsColor(Qt::white);
    axis->setLinePen(QPen(QBrush(Qt::white, Qt::SolidPattern), 1, Qt::SolidLine));
    axis->setGridLineVisible(false);
}
