/*
 * Lists the archive's patients that have follow-up files, one row each, and drives the image list
 * through signals. Choosing a row clears the images, reads the patient's files into m_vecFiles and
 * announces each one; checks, label changes and double clicks come back by file index and are
 * matched against that vector. From there a file is handed to a follow-up process, or files are
 * deleted from the archive and then from the view. The chosen row, the patient index and the count
 * of checked files are shared by these steps and are reset together when the patient goes.
 */
#include "UFlowUpFileListView.h"

#include "UArchiveReadScope.h"
#include "UDate.h"
#include "UExamHostArchive.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchives.h"
#include "UPatientBasicInfo.h"
#include "UPatientExamComboFilter.h"
#include "UPatientInfoForFuFile.h"
#include "UPatientLevelFileInfo.h"
#include "UPatientToolKit.h"
#include "USettingLocations.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTableView.h"
#include "UViewConfirmDlg.h"
#include "UWidgetStyleTool.h"
#include "UWholeTextDelegate.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSettings>

#include <set>

namespace
{
constexpr int kFollowUpColumns = 6;
// One height serves the rows, the header and the mask at the bottom edge, so that the mask covers
// exactly one row.
constexpr int kFollowUpRowHeight = 60;
} // namespace

UFlowUpFileListView::UFlowUpFileListView(QWidget* parent) : QTableWidget(parent)
{
    InitUI();
}

UFlowUpFileListView::~UFlowUpFileListView() = default;

void UFlowUpFileListView::InitUI()
{
    const QString style = UTableView::TableStyle(UWidgetStyleTool::StandardFontFamily());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setAlternatingRowColors(true);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(style);
    horizontalScrollBar()->setStyleSheet(UTableView::ThinScrollBarStyle());
    verticalScrollBar()->setStyleSheet(UTableView::ThinScrollBarStyle());

    QHeaderView* header = horizontalHeader();
    header->setStyleSheet(style);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setFixedHeight(kFollowUpRowHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    connect(header, &QHeaderView::sectionClicked, this, &UFlowUpFileListView::slotHeaderClicked);
    UWholeTextDelegate::Install(this);

    verticalHeader()->hide();
    verticalHeader()->setFocusPolicy(Qt::NoFocus);
    verticalHeader()->setDefaultSectionSize(kFollowUpRowHeight);

    setColumnCount(kFollowUpColumns);
    setHorizontalHeaderLabels({"SID", "ID", "Name", "Birthday", "Gender", "Age"});

    // The mask has to exist before the first resize, since resizeEvent moves it without a test for
    // null.
    m_pMaskLabel = new QLabel(this);
    m_pMaskLabel->setStyleSheet(QString("QLabel { background:transparent;border-image:url('%1Comment_SlideMask_Below.png')}")
                                    .arg(UWidgetStyleTool::UiFolder()));
    m_pMaskLabel->setGeometry(0, height() - kFollowUpRowHeight, width(), kFollowUpRowHeight);
    m_pMaskLabel->show();
    // The label lies over the lowest row; without this attribute it would swallow the clicks meant
    // for that row.
    m_pMaskLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    UTableView::ShowWhileRowsLieBelow(this, m_pMaskLabel);
}

void UFlowUpFileListView::resizeEvent(QResizeEvent* event)
{
    // The first five columns take 0, 3, 3, 2 and 3 twelfths of the width, so the SID column has no
    // width at all. The weights need one entry for each column before ColAge.
    const int unit = width() / 12;
    const int weights[] = {0, 3, 3, 2, 3};
    int used = 0;
    for (int column = 0; column < ColAge; ++column)
    {
        setColumnWidth(column, unit * weights[column]);
        used += unit * weights[column];
    }
    // The last column takes what is left, including the remainder of the division. At a width of
    // 1000 the unit is 83, the others use 11 * 83 = 913 and this one gets 87.
    setColumnWidth(ColAge, width() - used);
    m_pMaskLabel->setGeometry(0, height() - kFollowUpRowHeight, width(), kFollowUpRowHeight);
    QTableWidget::resizeEvent(event);
}

// ---- Loading --------------------------------------------------------------------------------

void UFlowUpFileListView::Refresh()
{
    // Clearing comes first because loading appends rows and numbers them from the current row
    // count.
    ClearAll();
    LoadPatients();
}

void UFlowUpFileListView::ClearAll()
{
    setRowCount(0);
    m_vecFiles.clear();
    emit sigClearImg();
    m_nPatientIndex = -1;
    m_nCurRow = -1;
    m_nCheckedCount = 0;
}

void UFlowUpFileListView::LoadPatients()
{
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return;
    // The list is read from one snapshot of the archive.
    UArchiveReadScope snapshot(*archive);
    std::vector<std::int32_t> patients;
    archive->GetPatientList(patients);
    // One repaint for the whole list; sorting would move rows while they
    // are filled.
    const bool updates = updatesEnabled();
    const bool sorting = isSortingEnabled();
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    // The files first: most patients have none, and their records are then
    // not read at all.
    for (std::int32_t index : patients)
    {
        std::vector<UPatientLevelFileInfo> files;
        UPatientBasicInfo info;
        if (archive->GetFollowUpFile(index, files) && !files.empty() && archive->GetPatientBasicInfo(index, info))
            AddPatient(info);
    }
    // Sorting is switched back on while repainting is still off: enabling it sorts at once, and
    // the rows would otherwise be seen moving.
    setSortingEnabled(sorting);
    setUpdatesEnabled(updates);
}

// Builds the texts of a row from the patient's record. Birthday and age stay empty when the date
// is zero or not a real one.
UFlowUpFileListView::PatientRow UFlowUpFileListView::MakeRow(const UPatientBasicInfo& info)
{
    PatientRow row;
    row.strId = QString::fromLocal8Bit(info.m_strPatientID.c_str());
    // The name parts are joined family name first with nothing between them: "Li", "" and "Wei"
    // give "LiWei".
    row.strName = QString::fromLocal8Bit((info.m_strLastName + info.m_strMiddleName + info.m_strFirstName).c_str());
    row.strGender = info.m_nGender == UPatientBasicInfo::s_nGenderFemale ? "Female" : "Male";
    // The birthday is packed into one integer: the year above bit 16, the month in bits 8 to 15,
    // the day in the low byte. 0x07BC0511 is year 1980 (0x07BC), month 5, day 17.
    const int year = info.m_nBirthday >> 16;
    const int month = (info.m_nBirthday >> 8) & 0xFF;
    const int day = info.m_nBirthday & 0xFF;
    if (info.m_nBirthday != 0 && UDate::IsValid(year, month, day))
    {
        row.strBirthday = QString("%1 Year %2 Month %3 Day").arg(year).arg(month).arg(day);
        std::int32_t age = 0;
        std::int32_t unit = 0;
        // The age may be counted in years, months or days, so the unit is written after the
        // number, as in "45 Year". If the calculation fails, the birthday is still shown and the
        // age stays empty.
        if (UPatientToolKit::CalcAge(info.m_nBirthday, age, unit))
        {
            row.strAge = QString("%1 ").arg(age);
            if (unit == UPatientToolKit::s_nAgeUnitYears)
                row.strAge += "Year";
            else if (unit == UPatientToolKit::s_nAgeUnitMonths)
                row.strAge += "Month";
            else if (unit == UPatientToolKit::s_nAgeUnitDays)
                row.strAge += "Day";
        }
    }
    return row;
}

void UFlowUpFileListView::AddPatient(const UPatientBasicInfo& info)
{
    PatientRow row = MakeRow(info);
    // The number counts listed patients, not archive indices: the first row gets 1, and patients
    // without follow-up files leave no gap.
    row.nSid = rowCount() + 1;
    InsertRow(row);
}

void UFlowUpFileListView::InsertRow(const PatientRow& row)
{
    const int at = rowCount();
    insertRow(at);
    // The texts stand in the order of the header labels set in InitUI; a change to one needs the
    // same change in the other.
    const QString texts[] = {QString("%1").arg(row.nSid), row.strId,     row.strName,
                             row.strBirthday,             row.strGender, row.strAge};
    for (int column = 0; column < kFollowUpColumns; ++column)
        setItem(at, column, new QTableWidgetItem(texts[column]));
    viewport()->update();
}

// Hides the rows that the search leaves out instead of removing them, so an empty text can bring
// all of them back without reading the archive.
void UFlowUpFileListView::OnQuery(const QString& text)
{
    if (text.isEmpty())
    {
        for (int row = 0; row < rowCount(); ++row)
            setRowHidden(row, false);
        return;
    }
    // Holds the IDs of found patients that have follow-up files. Without an archive it stays
    // empty, and every row is then hidden.
    std::set<QString> accepted;
    if (UPatientArchives* archive = UExamHostArchive::Get())
    {
        UPatientExamComboFilter filter;
        filter.SetAllQueryKey(text.toUtf8().constData());
        UPatientInfoForFuFile collector;
        archive->QueryPatInfoItems(filter, &collector, -1);
        std::set<QString> asked;
        for (const auto& found : collector.GetRows())
        {
            const QString id = QString::fromLocal8Bit(found->m_strPatientID.c_str());
            // Several result rows may carry the same patient ID; the archive is asked for the
            // files of each ID once.
            if (!asked.insert(id).second)
                continue;
            std::vector<UPatientLevelFileInfo> files;
            if (archive->GetFollowUpFile(found->m_nPatientIndex, files) && !files.empty())
                accepted.insert(id);
        }
    }
    for (int row = 0; row < rowCount(); ++row)
    {
        const QTableWidgetItem* id = item(row, ColId);
        // Rows are matched by the text of their ID cell, not by position, so the result holds
        // whatever column the table is sorted by.
        setRowHidden(row, id == nullptr || accepted.count(id->text()) == 0);
    }
}

// ---- The chosen patient and its files ---------------------------------------------------------

void UFlowUpFileListView::ForgetPatient()
{
    m_nCurRow = -1;
    m_nPatientIndex = -1;
    m_nCheckedCount = 0;
    emit sigEnableDeleteExamBtn(false);
    emit sigEnableDeleteImageBtn(false);
}

void UFlowUpFileListView::onExamChoosed(QTableWidgetItem* chosen)
{
    // The old images go before the new ones are announced, since LoadFollowUpFiles only adds to
    // the image list.
    emit sigClearImg();
    if (chosen == nullptr)
    {
        m_vecFiles.clear();
        ForgetPatient();
        return;
    }
    m_nCurRow = chosen->row();
    const QTableWidgetItem* id = item(m_nCurRow, ColId);
    LoadFollowUpFiles(id != nullptr ? id->text() : QString());
    emit sigEnableDeleteExamBtn(true);
    // The new patient starts with no file checked, so deleting images and starting a follow-up
    // stay disabled until onImageChecked counts one.
    emit sigEnableDeleteImageBtn(false);
    emit sigEnableStartFlowUpBtn(false);
}

// Reads the patient's follow-up files, keeps them in m_vecFiles and announces each to the image
// list. An ID the archive does not know (index 0) or a patient without a folder path leaves the
// list empty.
void UFlowUpFileListView::LoadFollowUpFiles(const QString& patientId)
{
    m_nCheckedCount = 0;
    m_vecFiles.clear();
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return;
    const std::int32_t index = archive->GetPatientIndexByID(patientId.toLocal8Bit().constData());
    if (index == 0)
        return;
    char buffer[UPatientArchives::s_nExamPathBufferSize] = {};
    if (!archive->GetPatientFullPath(index, buffer, sizeof(buffer)))
        return;
    const QString folder = QString::fromLocal8Bit(buffer);
    m_nPatientIndex = index;
    std::vector<UPatientLevelFileInfo> records;
    archive->GetFollowUpFile(index, records);
    const QString thumbnail = UWidgetStyleTool::UiFolder() + "fufile.jpg";
    const QString basicInfoName =
        QString::fromLocal8Bit(UPatientArchiveInfo::GetInstance()->GetExamFileNameForDcmBasicInfo().c_str());
    for (int i = 0; i < static_cast<int>(records.size()); ++i)
    {
        const UPatientLevelFileInfo& record = records[static_cast<size_t>(i)];
        const QString stored = QString::fromLocal8Bit(record.m_strFileName.c_str());
        // Keeps what follows the last slash: "a/b.dcm" gives "b.dcm". Without a slash lastIndexOf
        // returns -1, so mid starts at 0 and the whole name stays.
        const QString name = stored.mid(stored.lastIndexOf('/') + 1);
        QString label = QString::fromUtf8(record.m_strCustomName.c_str());
        // The label is the custom name if there is one, else LabelName from the information file
        // in the folder named after the file's stem, else the archive's file index as a number.
        if (label.isEmpty())
        {
            std::string stem;
            UPathTool::ParseFileName(name.toLocal8Bit().toStdString(), stem);
            const QSettings info(folder + "/" + QString::fromLocal8Bit(stem.c_str()) + "/" + basicInfoName,
                                 QSettings::IniFormat);
            label = info.contains("BasicInfo/LabelName") ? info.value("BasicInfo/LabelName").toString()
                                                         : QString::number(record.m_nFileIndex);
        }

        UExamTableItemFileInfo entry;
        entry.nExamId = index;
        // This index is the position in the list just read, not the record's own m_nFileIndex. The
        // image list sends it back with checks and double clicks, so the entry here and the
        // FileItem below must carry the same one.
        entry.nFileIndex = i;
        entry.strThumbnail = thumbnail;
        entry.strPath = stored;
        entry.bChecked = false;
        entry.bClip = false;
        entry.strLabel = label;
        entry.nFileLevel = 1;
        entry.nOpenType = 0;
        entry.bViewOnly = false;
        // The entry lives only for this pass of the loop, so a receiver has to copy what it needs
        // and must not keep the pointer.
        emit sigAddImg(&entry);

        FileItem file;
        file.nFileIndex = i;
        // Two forms of the name are kept: the full path for opening the file, and the name as
        // stored, by which the archive deletes it.
        file.strPath = folder + "/" + name;
        file.strLabel = label;
        file.strFileName = stored;
        m_vecFiles.push_back(file);
    }
}

void UFlowUpFileListView::onImageChecked(int fileIndex, bool checked)
{
    // The file is searched by its index because deletion removes elements without renumbering the
    // rest. After file 1 of 0, 1, 2 is deleted, index 2 is at position 1. An unknown index changes
    // neither a check nor the count.
    for (FileItem& file : m_vecFiles)
    {
        if (file.nFileIndex == fileIndex)
        {
            file.bChecked = checked;
            m_nCheckedCount += checked ? 1 : -1;
            break;
        }
    }
    // A follow-up starts from exactly one file, while deletion takes one or more: with two
    // checked, only deletion is enabled.
    emit sigEnableStartFlowUpBtn(m_nCheckedCount == 1);
    emit sigEnableDeleteImageBtn(m_nCheckedCount > 0);
}

void UFlowUpFileListView::slotIsSelectedAll(int total, bool& ret)
{
    // The answer goes back through the reference, so the receiver has to run within the emit. With
    // a total of 0 it is true.
    ret = m_nCheckedCount >= total;
}

void UFlowUpFileListView::slotThumbnailInfoChanged(UExamTableItemFileInfo info)
{
    // The label is kept in step because StartFlowUp uses it as the title of the process.
    for (FileItem& file : m_vecFiles)
        if (file.nFileIndex == info.nFileIndex)
            file.strLabel = info.strLabel;
}

void UFlowUpFileListView::OnImageDoubleClick(int fileIndex)
{
    for (const FileItem& file : m_vecFiles)
    {
        if (file.nFileIndex == fileIndex)
        {
            // StartFlowUp takes references and emits a signal; the copy keeps path and label valid
            // even if a receiver refills m_vecFiles meanwhile.
            const FileItem chosen = file;
            StartFlowUp(chosen.strPath, chosen.strLabel);
            return;
        }
    }
}

void UFlowUpFileListView::onBeginFlowUpBtnClicked()
{
    // The first checked file is taken and the search ends there, even when its path is empty.
    for (const FileItem& file : m_vecFiles)
    {
        if (file.bChecked)
        {
            if (!file.strPath.isEmpty())
            {
                const FileItem chosen = file;
                StartFlowUp(chosen.strPath, chosen.strLabel);
            }
            return;
        }
    }
}

void UFlowUpFileListView::StartFlowUp(const QString& path, const QString& label)
{
    const QTableWidgetItem* id = item(m_nCurRow, ColId);
    UPatientArchives* archive = UExamHostArchive::Get();
    UProcessManager::ProcessInfo info;
    info.strTitle = label;
    info.vecFlowUpFile.emplace_back(-1, path);
    // The index is looked up again from the ID cell of the chosen row; without an archive or a
    // cell it is 0.
    info.nArchiveIndex =
        archive != nullptr && id != nullptr ? archive->GetPatientIndexByID(id->text().toLocal8Bit().constData()) : 0;
    info.nMode = 3;
    // The process information is a local object, so its address is good only while the signal is
    // being handled.
    emit sigCreateFlowUpProcess(&info);
}

// ---- Deletion --------------------------------------------------------------------------------

void UFlowUpFileListView::slotDeleteImage()
{
    // Only the answer 1 goes on; any other leaves archive and list untouched.
    if (UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, "Delete File", "Are you sure to delete file?", "Yes", "No",
                        QString()) != 1)
        return;
    UPatientArchives* archive = UExamHostArchive::Get();
    std::vector<int> removed;
    std::vector<FileItem> kept;
    for (const FileItem& file : m_vecFiles)
    {
        if (!file.bChecked)
        {
            kept.push_back(file);
            continue;
        }
        // A file leaves the list only after the archive has confirmed its deletion, so list and
        // archive agree even when some deletions fail.
        if (archive != nullptr && archive->DeleteFollowUpFile(m_nPatientIndex, file.strFileName.toLocal8Bit().constData()))
        {
            removed.push_back(file.nFileIndex);
            continue;
        }
        // The archive still holds it: so does the list, still checked.
        USysLog::Instance()->Warn(USettingLocations::kLogger,
                                  UStrLogItem("The archive did not delete the follow-up file %s of patient %d",
                                              file.strPath.toLocal8Bit().constData(), m_nPatientIndex));
        kept.push_back(file);
    }
    m_vecFiles = std::move(kept);
    if (!m_vecFiles.empty())
    {
        emit sigDeleteFile(removed);
        // The count is taken afresh because files that failed to delete are still checked. With
        // five files, three checked and one of those failing, three remain and the count is 1.
        m_nCheckedCount = 0;
        for (const FileItem& file : m_vecFiles)
            m_nCheckedCount += file.bChecked ? 1 : 0;
    }
    else
    {
        // The table lists only patients with follow-up files, so the row goes with the last one.
        // It must be removed before ForgetPatient sets m_nCurRow to -1.
        removeRow(m_nCurRow);
        setCurrentItem(nullptr);
        emit sigClearImg();
        ForgetPatient();
    }
    emit sigEnableDeleteImageBtn(false);
    emit sigEnableStartFlowUpBtn(false);
}

void UFlowUpFileListView::slotDeleteSeries()
{
    if (UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, "Delete Exam", "Are you sure to delete exam?", "Yes", "No",
                        QString()) != 1)
        return;
    UPatientArchives* archive = UExamHostArchive::Get();
    // One call without a file name covers the whole patient. If it fails, the method leaves before
    // the row, the images or the selection are touched.
    if (archive == nullptr || !archive->DeleteFollowUpFile(m_nPatientIndex, nullptr))
        return;
    removeRow(m_nCurRow);
    setCurrentItem(nullptr);
    emit sigClearImg();
    m_vecFiles.clear();
    ForgetPatient();
}

void UFlowUpFileListView::slotHeaderClicked(int column)
{
    // The cells hold plain text, so the rows are ordered as strings; m_SortOrder supplies the
    // direction for the clicked column.
    sortItems(column, m_SortOrder.Next(column));
}
