/*
 * Lists the compared exams in a table and passes each change of a tick on to the manager.
 * InitTable builds the rows once from the manager's paths; row, m_Paths and m_CheckedFlags share
 * one index, so the rows must not be sorted or removed on their own. slotCellClicked compares a
 * box with its stored flag, refuses changes that are not allowed, and otherwise updates flag and
 * manager before it signals the charts.
 */
#include "UVaveFUFilesListView.h"

#include "UExamFilesInfo.h"
#include "UPatientFileQueryWrapper.h"
#include "UVaveExamDataMng.h"
#include "UVaveFUFileInfo.h"
#include "UVaveFUManager.h"
#include "UViewConfirmDlg.h"
#include "UWholeTextDelegate.h"
#include "VaveFUChartSupport.h"
#include "VaveFUListStyle.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
constexpr int kResultColumn = 3;

void WarnOf(QWidget* parent, const char* text)
{
    UViewConfirmBox(parent, UVIEW_DLG_WARNING, QObject::tr("Warning"), QObject::tr(text), QObject::tr("OK"), QString(),
                    QString());
}
} // namespace

// An exam whose information the manager cannot give does not count, and an empty comparison gives
// false.
bool IsAnyFileChecked()
{
    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    for (const std::string& path : manager->GetFilePaths())
    {
        UVaveFUFileInfo info;
        if (manager->GetFileInfo(path, info) && info.bChecked)
            return true;
    }
    return false;
}

UVaveFUFilesListView::UVaveFUFilesListView(QWidget* parent) : QFrame(parent)
{
    InitTable();
    VaveFUStyleTable(this, m_pTable, false);
    connect(m_pTable, &QTableWidget::cellClicked, this, &UVaveFUFilesListView::slotCellClicked);
}

UVaveFUFilesListView::~UVaveFUFilesListView() = default;

void UVaveFUFilesListView::InitTable()
{
    m_pTable = new QTableWidget(this);
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTable);
    setLayout(layout);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->horizontalHeader()->setVisible(true);
    m_pTable->setColumnCount(4);
    m_pTable->setHorizontalHeaderLabels({QString(), QStringLiteral("FileName"), QStringLiteral("Time"),
                                         QStringLiteral("Result")});

    UVaveFUManager* manager = UVaveFUManager::GetInstance();
    m_Paths = manager->GetFilePaths();
    m_pTable->setRowCount(int(m_Paths.size()));
    UPatientFileQueryWrapper query(UVaveExamDataMng::GetHostArchive());
    for (int row = 0; row < int(m_Paths.size()); ++row)
    {
        const std::string& path = m_Paths[size_t(row)];
        UVaveFUFileInfo info;
        manager->GetFileInfo(path, info);

        QTableWidgetItem* box = VaveFUMakeItem(QString());
        box->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // An exam without results takes no part, whatever was saved.
        if (info.nRoiCount <= 0)
        {
            // The manager is corrected too, so that the charts and IsAnyFileChecked agree with the
            // empty box.
            manager->SetFileChecked(path, false);
            info.bChecked = false;
        }
        box->setCheckState(info.bChecked ? Qt::Checked : Qt::Unchecked);
        // Holds the last accepted state of the box, against which slotCellClicked detects a
        // change.
        m_CheckedFlags.push_back(info.bChecked);
        m_pTable->setItem(row, 0, box);

        UExamFilesInfo record;
        QString name;
        // The name stays empty when the archive has no record for the path.
        if (query.GetExamFileInfoByFullPath(info.nSeriesIndex, path.c_str(), record))
            name = QString::fromStdString(record.m_strFileName);
        m_pTable->setItem(row, 1, VaveFUMakeItem(name));

        const QString date = VaveFUDateLabel(info.nSavedDateTime);
        bool isNumber = false;
        const qlonglong number = date.toLongLong(&isNumber);
        // The date appears only if its label is a plain number of at least 1; a label of "0" or
        // one with other characters leaves the cell empty.
        m_pTable->setItem(row, 2, VaveFUMakeItem(isNumber && number >= 1 ? date : QString()));

        QString regions;
        // Two regions give "ROI1 ROI2 ", numbered by position and not by region index. The text
        // stays empty without regions, and slotCellClicked takes an empty cell to mean that there
        // are no results.
        for (int j = 1; j <= info.nRoiCount; ++j)
            regions += QStringLiteral("ROI%1 ").arg(j);
        m_pTable->setItem(row, kResultColumn, VaveFUMakeItem(regions));
    }

    QHeaderView* header = m_pTable->horizontalHeader();
    // The header elides its titles in its own font: the sections'.
    header->setStyleSheet(QStringLiteral(
        "QHeaderView{font-family:Roboto;font-size:15px;}"
        "\tQHeaderView::section{\tbackground-color:rgb(41,41,41);\tfont-family:Roboto;\tfont-size:15px;"
        "\tcolor:rgb(176,176,176);\t}"));
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    UWholeTextDelegate::Install(m_pTable);
    // The last column fills the remaining width in place of fitting its contents.
    header->setStretchLastSection(true);
    header->setHighlightSections(true);
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTable->setMouseTracking(true);
    // This stops text editing only; the check boxes still react to clicks.
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Qt switches the box before it reports the click, so the box already shows the wanted state here
// and a refused change has to be set back.
void UVaveFUFilesListView::slotCellClicked(int row, int column)
{
    if (column != 0 || row < 0 || row >= int(m_CheckedFlags.size()) || row >= m_pTable->rowCount())
        return;
    QTableWidgetItem* box = m_pTable->item(row, 0);
    const QTableWidgetItem* result = m_pTable->item(row, kResultColumn);
    if (box == nullptr)
        return;
    if (result == nullptr || result->text().isEmpty())
    {
        WarnOf(this, "File without analysis results can not be analysed.");
        box->setCheckState(Qt::Unchecked);
        return;
    }
    const bool now = box->checkState() == Qt::Checked;
    const bool before = m_CheckedFlags[size_t(row)];
    // A click in the cell beside the box changes nothing and ends here, without a needless chart
    // update.
    if (now == before)
        return;
    // The flags still hold the state before the click. With flags true, false, false, clearing the
    // first row finds a count of 1, so the box is ticked again.
    if (!now && std::count(m_CheckedFlags.begin(), m_CheckedFlags.end(), true) == 1)
    {
        box->setCheckState(Qt::Checked);
        WarnOf(this, "At least one file should be selected.");
        return;
    }
    m_CheckedFlags[size_t(row)] = now;
    // The manager is updated before the signal, so a receiver that asks it for the compared exams
    // gets the new choice.
    UVaveFUManager::GetInstance()->SetFileChecked(m_Paths[size_t(row)], now);
    emit sigUpdateChartsView();
}

void UVaveFUFilesListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
