/*
 * Lists the archive's exams for one function mode, announces the chosen exam's images by signals,
 * and carries out opening, joint and follow-up requests, deletion and photoacoustic export. Exams
 * are identified by their archive index, never by row number, because sorting and removal move
 * rows. Choosing an exam rebuilds m_vecImages; its checked flags and m_nCheckedImages decide which
 * image buttons are enabled. Received files go through a worker thread and come back as signals,
 * while a timer compares the archive's version to notice what other programs changed. Exports run
 * one file at a time in a separate process.
 */
#include "UExamTableView.h"

#include "CStringFunctions.h"
#include "CustomCheckHeader.h"
#include "CustomCheckWidget.h"
#include "UBubbleTipWidget.h"
#include "UColumnWidths.h"
#include "UArchiveDisk.h"
#include "UArchiveToolForDcm.h"
#include "UBasicInfoLock.h"
#include "UDBPropertyExp.h"
#include "UDcmToolKit.h"
#include "UDeleteFileDialog.h"
#include "UDicomFile.h"
#include "UDicomFileVistorForVAVE.h"
#include "UEnvironmentConfig.h"
#include "UDBValuePair.h"
#include "UExamFileFilter.h"
#include "UExamHostArchive.h"
#include "UBaseExportDialog.h"
#include "UExamSortItem.h"
#include "UFileUtil.h"
#include "UFilingOutcomeText.h"
#include "UFileUtilInquire.h"
#include "UFsObj.h"
#include "UFileInfoPair.h"
#include "UFileNameProvider.h"
#include "UIniProfile_Std.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UMsgManager.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UPatientBasicInfo.h"
#include "UPatientExamComboFilter.h"
#include "UPatientFileQueryWrapper.h"
#include "UPatientInfoQueryWrapper.h"
#include "UPatientSeriesInfo.h"
#include "UProgressDlgManager.h"
#include "UQueryExpression.h"
#include "URegionDcmFormat.h"
#include "USettingLocations.h"
#include "UStrLogItem.h"
#include "UStringArray.h"
#include "USysLog.h"
#include "UViewConfirmDlg.h"
#include "ULocalServer.h"
#include "UWidgetStyleTool.h"
#include "UWholeTextDelegate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <unordered_set>

namespace
{
constexpr int kBubbleHoldMs = 2000;
// A file set aside is worth more than a glance.
constexpr int kNotFiledHoldMs = 15000;
constexpr const char* kStateLogger = "zuvavir.state";
// The photoacoustic program answers under this key.
constexpr const char* kExportKey = "-1";
constexpr const char* kBasicInfoName = "BasicInfo.txt";

// The folder of an image file's side files: its path without the extension.
QString CompanionFolder(const QString& path)
{
    // The tool takes a narrow string, so the path leaves in the local 8-bit encoding and has to
    // come back through the same one, or a name outside ASCII would change on the way.
    std::string folder;
    UPathTool::ParseFileName(path.toLocal8Bit().toStdString(), folder);
    return QString::fromLocal8Bit(folder.c_str());
}

QString BasicInfoPath(const QString& path)
{
    // For "/a/7.DCM" this is "/a/7/BasicInfo.txt": the side files lie in a folder named after the
    // image, so those of two images in one exam folder stay apart.
    return CompanionFolder(path) + "/" + kBasicInfoName;
}

// A value of the "BasicInfo.txt" beside the file; 0 when the file or the
// key is missing.
int BasicInfoValue(const QString& path, const char* section, const char* key)
{
    UIniProfile_Std ini;
    if (!ini.LoadFile(BasicInfoPath(path).toLocal8Bit().constData(), true))
        return 0;
    const char* text = ini.GetValue(section, key);
    // atoi also gives 0 for text that does not start with a number, so a flag that is 0,
    // unreadable or missing reads the same. The kind tests rely on this: an image without the side
    // file is of no marked kind.
    return text != nullptr ? std::atoi(text) : 0;
}

QString FileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A result of the DICOM file named by `uid` (its SOP Instance UID, the file
// name without extension) is named "<uid>-RESULT_" and more.
bool IsResultName(const std::string& fileName, const std::string& uid)
{
    // rfind with position 0 tests only the start of the name. The empty uid is refused first
    // because ImageUid returns one for files that are no images, and such a file must not claim
    // results of its own.
    return !uid.empty() && fileName.rfind(uid + UPatientArchiveInfo::s_szResultMarker, 0) == 0;
}

// The UID that names a DICOM image of the archive ("<uid>.DCM"); empty for
// any other file.
std::string ImageUid(const std::string& fileName)
{
    std::string uid;
    // The test is case-sensitive and wants at least one character before the extension: "7.DCM"
    // gives "7", while ".DCM" and "7.dcm" give an empty string.
    if (fileName.size() <= 4 || fileName.compare(fileName.size() - 4, 4, ".DCM") != 0)
        return uid;
    UPathTool::ParseFileName(fileName, uid);
    return uid;
}

// Sorts dates and times as the moments they are.
qint64 DateTimeKey(const UDateTime& when)
{
    // 5 March 2024, 14:07:09 becomes 20240305140709, so comparing keys compares moments. The 100LL
    // makes the whole product 64-bit from its first step; an int could not hold 14 digits.
    return ((((when.Year() * 100LL + when.Month()) * 100 + when.Day()) * 100 + when.Hour()) * 100 + when.Minute()) *
               100 +
           when.Second();
}
} // namespace

UExamTableView::UExamTableView(QWidget* parent, int baseArg, int mode) : UTableView(parent, baseArg), m_nFuncMode(mode)
{
    setColumnCount(kColumnCount);
    setHorizontalHeaderLabels({"SID", "", "ID", tr("Name"), tr("Exam Type"), tr("Exam Date/Time"), tr("Image"),
                               tr("Clip"), tr("Exam State"), tr("Gender"), tr("Age"), tr("State")});

    auto* header = new CustomCheckHeader(Qt::Horizontal, this);
    // The header's box gets -1 where a row's box gets its exam index, so it stands for no exam.
    m_pHeaderCheck = new CustomCheckWidget(header, -1);
    m_pHeaderCheck->SetTable(this);
    header->SetCheckWidget(m_pHeaderCheck);
    setHorizontalHeader(header);

    header->setStyleSheet(TableStyle(UWidgetStyleTool::StandardFontFamily()));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setFixedHeight(60);
    header->setSectionsClickable(true);
    // Hidden, but not to be dropped: this column holds the exam index as text, and ExamOfRow,
    // OnQuery, ScanForExamRow and onExamChoosed read it to learn which exam a row shows.
    setColumnHidden(ColIndex, true);
    setColumnHidden(ColExamState, true);
    // The first call sets the mode of all sections, so it has to come before the loop that makes
    // the columns from ID to Age draggable again.
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = ColId; column <= ColAge; ++column)
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    header->setStretchLastSection(true);
    ConnectHeaderClicks(header);
    // The header put in place of the table's own shows its cut titles too.
    UWholeTextDelegate::Install(this);

    connect(this, SIGNAL(itemClicked(QTableWidgetItem*)), this, SLOT(onExamChoosed(QTableWidgetItem*)));

    m_pQuery = new UPatientInfoQueryWrapper(UExamHostArchive::Get());
    m_pQuery->SetPatientArchives(UExamHostArchive::Get());
    // What filings cut short (this program's or the storage service's, in a
    // process that ended) made in the exam folders, and no record names,
    // goes before anything is filed or listed; filings under way are left
    // alone.
    UArchiveToolForDcm::RemoveUnfinishedFilings(UExamHostArchive::Get());
    SubscribeZufMessage(kMsgFileReceived);
    // The worker whose thread could not be had is tried again on its
    // back-off from this loop, whether or not another file arrives.
    SubscribeZufMessage(UMsgManager::MSG_TIME_TICK);
    // What another program files into the archive (the storage service, a
    // second launcher) is listed without a click.
    m_pArchiveWatch = new QTimer(this);
    m_pArchiveWatch->setInterval(kArchiveLookMs);
    connect(m_pArchiveWatch, &QTimer::timeout, this, &UExamTableView::LookForOthersChanges);
    m_pArchiveWatch->start();

    // Registered so that a record can travel as a signal argument between threads, where Qt has to
    // copy it by its type name.
    qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    m_pArchiveThread = new UPatientArchiveToolForDcmThread();
    connect(m_pArchiveThread, &UPatientArchiveToolForDcmThread::dcmImported, this,
            &UExamTableView::slotHasNewExamFromDcm);
    // From the worker thread, queued to this one.
    connect(m_pArchiveThread, &UPatientArchiveToolForDcmThread::dcmNotFiled, this,
            [this](const QString& fileName, const QString& name, const QString& id, int reason) {
                NoticeNotFiled(fileName, name, id, reason);
            });

    // Without a location m_strTempFolder stays empty, and GetTempFolders then names no folder at
    // all, so deletions leave temporary folders alone.
    if (const char* root = UEnvironmentConfig::GetInstance()->GetLocation("ExamFileTempDir", true))
        m_strTempFolder = QString::fromLocal8Bit(root);

    // The position in this list is the exam type number that ExamTypeName looks up: 0 is "OB", 9
    // is "UNKNOWN", 16 is "Nerve Blocks". A new type has to go at the end, or the later numbers
    // would show wrong names.
    for (const char* name : {"OB", "GYN", "CARD", "VAS", "ABD", "URO", "SMP", "PED", "BREAST", "UNKNOWN", "EXAM",
                             "EM_FAST", "EM_ABD", "EM_OB", "EM_VAS", "EM_SUPERFICIAL", "Nerve Blocks"})
        m_listExamTypeNames << tr(name);
    m_strFemale = tr("Female");
    m_strUnknownGender = tr("Unknown");
}

UExamTableView::~UExamTableView()
{
    if (m_pExportProcess != nullptr)
    {
        // Disconnected before it is closed: closing makes the process report its end, which would
        // call back into a table being destroyed.
        disconnect(m_pExportProcess, nullptr, this, nullptr);
        if (m_pExportProcess->state() == QProcess::Running)
            m_pExportProcess->close();
        delete m_pExportProcess;
        if (m_bExporting)
            UProgressDlgManager::GetInstance()->DeleteProgressDlg();
    }
    delete m_pQuery;
    // Stops and joins the worker.
    delete m_pArchiveThread;
}

void UExamTableView::resizeEvent(QResizeEvent* event)
{
    // In half units of a twelfth of the room, the last column the half left;
    // each title whole, which the narrow last one ("State") was not on a
    // small screen.
    UColumnWidths::Apply(this, {0, 1, 4, 2, 4, 4, 2, 2, 0, 2, 2, 1});
    m_pMaskLabel->setGeometry(0, height() - 60, width(), 60);
    UTableView::resizeEvent(event);
}

// ---- Rows -------------------------------------------------------------------------------

void UExamTableView::RefreshExamList()
{
    // A fresh listing drops the search text as well. RelistKeepingView is the counterpart that
    // keeps the search, the checks and the choice.
    m_strQuery.clear();
    std::vector<UExamNodeData> records;
    ReadListing(records);
    FillRows(records);
}

void UExamTableView::ReadListing(std::vector<UExamNodeData>& records)
{
    // Read before the records: a change made while they are read moves it
    // again, and the next look lists that too.
    UPatientArchives* archive = UExamHostArchive::Get();
    m_nArchiveVersion = archive != nullptr ? archive->DataVersion() : -1;
    // Modes 1 and 2 cannot go by the query's labels alone, since some contrast exams show only in
    // their files or in the files' side data; ReadVaveExams therefore tests each record it read.
    // The other modes take the query's answer as it is, and a mode not named here lists
    // elastography.
    switch (m_nFuncMode)
    {
    case 0:
        ReadAllExams(UPatientAttributeDef::AllLabels, records);
        break;
    case 1:
    case 2:
        ReadVaveExams(records);
        break;
    case 5:
        ReadAllExams(UPatientAttributeDef::SR_Vave, records);
        break;
    case 6:
        ReadAllExams(UPatientAttributeDef::PA, records);
        break;
    default:
        ReadAllExams(UPatientAttributeDef::Elasto, records);
        break;
    }
}

int UExamTableView::ExamOfRow(int row) const
{
    // rowAt gives -1 where the view has no row, so an empty table ends up here with a negative row
    // and gets -1, which callers treat as no exam.
    const QTableWidgetItem* cell = row >= 0 ? item(row, ColIndex) : nullptr;
    return cell != nullptr ? cell->text().toInt() : -1;
}

// Notes the choice, the top row, the scroll position and the checks before FillRows puts other
// exams into the rows, then restores each by exam index. The order of restoring matters: sorting
// and filtering move or hide rows, so they come before the chosen row is looked up, and scrolling
// comes last, when the rows have their final places.
void UExamTableView::RelistKeepingView(bool imagesAgain)
{
    const int chosen = m_nCurrentExam;
    const int top = ExamOfRow(rowAt(0));
    const int scrolled = verticalScrollBar()->value();
    std::set<int> checked;
    for (const auto& [index, check] : m_mapRowChecks)
        if (check->isChecked())
            checked.insert(index);
    const bool allChecked = m_pHeaderCheck->isChecked();

    std::vector<UExamNodeData> records;
    ReadListing(records);
    FillRows(records, true);

    for (int index : checked)
        if (CustomCheckWidget* check = RowCheck(index))
            check->setChecked(true);
    // The header's box stays checked only if it was and the number of checks still matches the
    // rows: with 5 of 5 checked, a sixth exam arriving clears it.
    m_pHeaderCheck->setChecked(allChecked && checked.size() == m_mapRowChecks.size());
    // FillRows leaves the rows in the query's order, so a column the user sorted by has to be
    // applied again. A negative column means none was chosen.
    if (m_SortOrder.Column() >= 0)
        sortItems(m_SortOrder.Column(), m_SortOrder.Order());
    HideFilteredRows();

    const int chosenRow = chosen >= 0 ? FindExamRow(chosen) : -1;
    if (chosen >= 0 && chosenRow < 0)
    {
        // Another program deleted it.
        ForgetChosenExam();
    }
    else if (chosenRow >= 0)
    {
        // This moves the selection without a mouse click, so itemClicked is not sent and
        // onExamChoosed does not clear the images; whether they are listed again is decided just
        // below.
        setCurrentCell(chosenRow, ColId, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        std::vector<QString> listed;
        for (const UFileInfoPair& file : FilesOfTheFunction(UExamHostArchive::Get(), chosen, ChooseMask()))
            listed.push_back(QString::fromLocal8Bit(file.m_strFullPath.c_str()));
        std::vector<QString> shown;
        for (const UExamTableItemFileInfo& entry : m_vecImages)
            shown.push_back(entry.strPath);
        // Both lists hold paths in listing order. When they are equal the tiles are left as they
        // are, unless the caller asks for them again because a file's content may have changed
        // under the same name.
        if (imagesAgain || listed != shown)
        {
            // Checks are remembered by path, because a file added or removed shifts the positions
            // that nFileIndex is made from.
            std::set<QString> checkedImages;
            for (const UExamTableItemFileInfo& entry : m_vecImages)
                if (entry.bChecked)
                    checkedImages.insert(entry.strPath);
            emit sigClearImg();
            ChooseExam(chosen);
            // The loop runs over a copy: whoever answers sigSetChecked may change m_vecImages
            // while it is walked.
            for (const UExamTableItemFileInfo& entry : std::vector<UExamTableItemFileInfo>(m_vecImages))
                if (checkedImages.count(entry.strPath) != 0)
                    emit sigSetChecked(entry.nFileIndex, true);
        }
    }
    UpdateExamButtons();

    // If the exam that was on top is still listed, it is put on top again even when rows were
    // added above it. If it is gone, the old scroll value is the nearest substitute.
    const int topRow = top >= 0 ? FindExamRow(top) : -1;
    if (topRow >= 0)
        scrollTo(model()->index(topRow, ColId), QAbstractItemView::PositionAtTop);
    else
        verticalScrollBar()->setValue(scrolled);
}

void UExamTableView::LookForOthersChanges()
{
    UPatientArchives* archive = UExamHostArchive::Get();
    // A modal dialog means that some slot may be waiting in the dialog's event loop, for example
    // slotDeleteImage with positions in m_vecImages still to come; listing again under it would
    // change the entries it works on. The version is not noted here, so the change is found at a
    // later look.
    if (archive == nullptr || !isVisible() || m_bExporting || QApplication::activeModalWidget() != nullptr)
        return;
    const std::int64_t version = archive->DataVersion();
    // A negative version says nothing can be compared. After a relisting ReadListing has stored
    // the new version, so one change leads to one relisting.
    if (version < 0 || version == m_nArchiveVersion)
        return;
    RelistKeepingView();
}

void UExamTableView::HideFilteredRows()
{
    // Both filters set the hidden state of the rows, and the one run last would win, so only one
    // is applied: a search goes before the follow-up patient.
    if (!m_strQuery.isEmpty())
        OnQuery(m_strQuery);
    else if (m_nFuncMode == 2)
        FilterRowsByPatient();
}

bool UExamTableView::ReadInOrder(UPatientAttributeDef::Labels mask, std::vector<UExamNodeData>& records)
{
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return false;
    UPatientExamComboFilter filter;
    filter.SetLabelMask(mask);
    UDBPropertyExp order;
    order.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
    // The archive is set again for each reading, since SetForTesting can have put another one in
    // place after the query object was made.
    m_pQuery->SetPatientArchives(archive);
    // The order is newest series first. AllLabels is not below itself, so mode 0 passes a null
    // filter and its reading is not narrowed by label.
    return m_pQuery->GetPatientInfosInOrder(mask < UPatientAttributeDef::AllLabels ? &filter : nullptr, &order,
                                            records);
}

void UExamTableView::ReadAllExams(UPatientAttributeDef::Labels mask, std::vector<UExamNodeData>& records)
{
    ReadInOrder(mask, records);
}

void UExamTableView::ReadVaveExams(std::vector<UExamNodeData>& records)
{
    std::vector<UExamNodeData> read;
    ReadInOrder(-25, read);
    // Records that pass are moved over in the order they were read, so the list keeps the newest
    // exams first.
    for (UExamNodeData& record : read)
        if (IsVaveExam(record.m_nSeriesIndex))
            records.push_back(std::move(record));
}

void UExamTableView::FillRows(const std::vector<UExamNodeData>& records, bool keepView)
{
    // One repaint and one row insertion for the whole list; sorting would
    // move rows while they are filled.
    const bool updates = updatesEnabled();
    const bool sorting = isSortingEnabled();
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    const int count = static_cast<int>(records.size());
    // The rows already listed are filled again, each keeping its box for
    // the exam it now shows: making, showing and deleting a box per row is
    // most of what a listing costs. What a new listing would not have
    // (checks, hidden rows, the selection, a scrolled view) is cleared.
    if (keepView)
        ForgetRows();
    else
        ForgetListing();
    // Surplus rows go before "kept" is taken, so kept is the smaller of the old and new counts.
    // From 50 rows to 30 records, 20 are dropped and 30 reused; from 30 rows to 50 records, 30 are
    // reused and 20 get new boxes below.
    DropRowsFrom(count);
    const int kept = rowCount();
    if (keepView)
    {
        // The rows hold other exams now: what the caller keeps is put back
        // by exam.
        selectionModel()->clear();
        if (verticalHeader()->hiddenSectionCount() > 0)
            for (int row = 0; row < rowCount(); ++row)
                setRowHidden(row, false);
    }
    else
    {
        ShowKeptRowsAfresh();
    }
    m_mapIndexItems.reserve(records.size());
    setRowCount(count);
    // Every cell's item first, then the new rows' boxes: once the table
    // holds a cell widget, each item set is looked up among the cell
    // widgets. The items go in with the model's signals held: each would
    // announce one cell to a view that is not painting (it paints every
    // row once when updates come back) and to item signals nobody here
    // listens to; the kept rows are announced once below.
    {
        const QSignalBlocker quiet(model());
        for (int row = 0; row < count; ++row)
            FillExamItems(row, records[row]);
    }
    if (kept > 0)
        emit model()->dataChanged(model()->index(0, 0), model()->index(kept - 1, kColumnCount - 1));
    for (int row = 0; row < count; ++row)
    {
        const int examIndex = records[row].m_nSeriesIndex;
        auto* check = row < kept ? qobject_cast<CustomCheckWidget*>(cellWidget(row, ColCheck)) : nullptr;
        if (check == nullptr)
        {
            AddRowCheck(row, examIndex);
            continue;
        }
        // A reused box still carries the exam and the check of the earlier listing. Both are
        // overwritten before it is entered under its new exam, or a check would pass to an exam
        // the user never marked.
        check->SetExamIndex(examIndex);
        check->setChecked(false);
        m_mapRowChecks[examIndex] = check;
    }
    setSortingEnabled(sorting);
    setUpdatesEnabled(updates);
}

void UExamTableView::DropRowsFrom(int first)
{
    const int rows = rowCount();
    if (first >= rows)
        return;
    // The boxes go now rather than as deferred deletions of the removed
    // rows, in the order they were made: each then leaves the front of its
    // parent's list of children, where the search for it starts (taken row
    // by row, a list made newest first was searched to its end for every
    // box).
    std::unordered_set<QObject*> doomed;
    doomed.reserve(static_cast<size_t>(rows - first));
    for (int row = first; row < rows; ++row)
        if (QWidget* check = cellWidget(row, ColCheck))
            doomed.insert(check);
    // A copy of the list, because each deletion takes the child out of the viewport's own list
    // while the loop runs.
    const QObjectList children = viewport()->children();
    for (QObject* child : children)
        if (doomed.count(child) != 0)
            delete child;
    setRowCount(first);
}

void UExamTableView::ShowKeptRowsAfresh()
{
    selectionModel()->clear();
    if (verticalHeader()->hiddenSectionCount() > 0)
        for (int row = 0; row < rowCount(); ++row)
            setRowHidden(row, false);
    scrollToTop();
}

bool UExamTableView::IsVaveExam(int examIndex)
{
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return false;
    UPatientSeriesInfo series;
    // The tests go from cheap to costly: the series' own label, then the labels of its files, and
    // the side file on disk only for a file whose label is unknown. The first hit ends the search.
    if (archive->GetPatientSeriesInfo(examIndex, series) &&
        UPatientAttributeDef::checkLabel(series.m_nLabels, UPatientAttributeDef::Vave))
        return true;
    UPatientFileQueryWrapper files(archive);
    std::vector<UFileInfoPair> list;
    files.GetExamFilePathList(examIndex, list);
    for (const UFileInfoPair& file : list)
    {
        if (UPatientAttributeDef::checkLabel(file.m_nLabels, UPatientAttributeDef::Vave))
            return true;
        if (UPatientAttributeDef::isUnknown(file.m_nLabels))
        {
            const QString path = QString::fromLocal8Bit(file.m_strFullPath.c_str());
            if (QSettings(BasicInfoPath(path), QSettings::IniFormat).value("VAVE/isVAVE", 0).toInt() != 0)
                return true;
            // An unknown label has been settled by the side file, so the test for files without a
            // label below is not applied to it.
            continue;
        }
        // A file that carries no label at all counts as contrast, so an exam with one such file is
        // listed in modes 1 and 2.
        if (UPatientAttributeDef::isNoLabel(file.m_nLabels))
            return true;
    }
    return false;
}

void UExamTableView::ClearExamList()
{
    // The maps are emptied before the rows go: they hold plain pointers to the boxes and items
    // that DropRowsFrom deletes.
    ForgetListing();
    DropRowsFrom(0);
}

void UExamTableView::ForgetRows()
{
    // Only what points into the rows is dropped. The chosen exam, its images and the joint counter
    // stay, which is what lets RelistKeepingView leave the image list alone.
    m_mapRowChecks.clear();
    m_mapIndexItems.clear();
    // Filled again with the rows (FillExamItems).
    m_vecFollowUpRecords.clear();
}

void UExamTableView::ForgetListing()
{
    // Beyond the row maps this also gives up the choice, the images, the follow-up selection in
    // mode 2 and the joint counter, so that the next joint analysis is titled "1" again.
    m_mapRowChecks.clear();
    m_mapIndexItems.clear();
    m_vecImages.clear();
    m_nCurrentExam = -1;
    m_nCheckedImages = 0;
    m_strFollowUpPatient.clear();
    if (m_nFuncMode == 2)
    {
        m_vecFollowUpSelection.clear();
        m_vecFollowUpRecords.clear();
    }
    emit sigClearImg();
    m_nJointCounter = 0;
    m_pHeaderCheck->setChecked(false);
}

QString UExamTableView::ExamTypeName(int type) const
{
    // The list has 17 names, so 0 to 16 are looked up and a type outside them is shown as entry 9,
    // "UNKNOWN".
    if (type < 0 || type >= m_listExamTypeNames.size())
        return m_listExamTypeNames.at(9);
    return m_listExamTypeNames.at(type);
}

QString UExamTableView::DateTimeText(const UDateTime& when)
{
    const int parts[] = {when.Day(), when.Month(), when.Year(), when.Hour(), when.Minute(), when.Second()};
    const int widths[] = {2, 2, 4, 2, 2, 2};
    const char separators[] = {'/', '/', ' ', ':', ':'};
    const int limits[] = {100, 100, 10000, 100, 100, 100};
    bool fits = true;
    for (int i = 0; i < 6; ++i)
        fits = fits && parts[i] >= 0 && parts[i] < limits[i];
    // A part outside its width, such as a negative or five-digit year, takes this slower way:
    // arg() pads short numbers but lets long ones grow, where the fixed 19 places below have no
    // room for them.
    if (!fits)
        return QString("%1/%2/%3 %4:%5:%6")
            .arg(parts[0], 2, 10, QChar('0'))
            .arg(parts[1], 2, 10, QChar('0'))
            .arg(parts[2], 4, 10, QChar('0'))
            .arg(parts[3], 2, 10, QChar('0'))
            .arg(parts[4], 2, 10, QChar('0'))
            .arg(parts[5], 2, 10, QChar('0'));
    // Every part within its width: the digits are written in place (a
    // listing writes thousands of these).
    QString text(19, QChar('0'));
    // The 19 places are 14 digits and 5 separators. Each part is written from its last digit back,
    // then "at" steps over it and its separator: day 5, month 3, year 2024 at 14:07:09 gives
    // "05/03/2024 14:07:09", the leading zeros being there from the start.
    QChar* out = text.data();
    int at = 0;
    for (int i = 0; i < 6; ++i)
    {
        int value = parts[i];
        for (int digit = widths[i] - 1; digit >= 0; --digit)
        {
            out[at + digit] = QChar('0' + value % 10);
            value /= 10;
        }
        at += widths[i];
        if (i < 5)
            out[at++] = QChar(separators[i]);
    }
    return text;
}

QStringList UExamTableView::RowTexts(const UExamNodeData& record) const
{
    const QString date = DateTimeText(record.m_SeriesDateTime);
    const int age = AgeAtExam(record);
    // Ten texts for the ten columns from ID on. FillExamItems takes them by column less ColId, so
    // their order has to follow the header's, including the empty text that holds the place of the
    // hidden exam state.
    return {QString::fromLocal8Bit(record.m_strPatientID.c_str()),
            DisplayName(record),
            ExamTypeName(record.m_nExamType),
            date,
            QString::number(record.m_nImageCount),
            QString::number(record.m_nClipCount),
            QString(),
            record.m_nGender == 1 ? m_strFemale : m_strUnknownGender,
            age >= 0 ? QString::number(age) : m_strNoAge,
            QString()};
}

QString UExamTableView::DisplayName(const UExamNodeData& record)
{
    // The ranges cover Chinese characters, Japanese kana and Korean syllables, whose names are
    // written without a space between the parts.
    const auto ideograph = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0x3040 && u <= 0x30FF) ||
               (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF);
    };
    QString name;
    for (const std::string* part : {&record.m_strLastName, &record.m_strFirstName, &record.m_strMiddleName})
    {
        const QString text = QString::fromUtf8(part->c_str()).trimmed();
        if (text.isEmpty())
            continue;
        // The space is left out only when the characters on both sides of the joint are such
        // characters: "A" and "B" become "A B", two Chinese parts are written together, and a
        // Latin part beside a Chinese one keeps its space. Empty parts were skipped, so no double
        // space arises.
        if (!name.isEmpty() && !(ideograph(name.back()) && ideograph(text.front())))
            name += ' ';
        name += text;
    }
    return name;
}

int UExamTableView::AgeAtExam(const UExamNodeData& record)
{
    // A recorded age above 0 is taken as it is. A recorded 0 is worked out from the birthday
    // instead, and -1, which RowTexts replaces by its no-age text, is returned when the birthday
    // or the exam's date is missing.
    if (record.m_nAge > 0)
        return record.m_nAge;
    int year = 0;
    int month = 0;
    int day = 0;
    if (record.m_nBirthday <= 0 || !UPatientBasicInfo::UnpackBirthday(record.m_nBirthday, year, month, day))
        return -1;
    // The day of the exam: the series' (the date the list shows), else the
    // study's.
    const UDateTime& exam = record.m_SeriesDateTime.Year() > 0 ? record.m_SeriesDateTime : record.m_StudyDateTime;
    if (exam.Year() <= 0)
        return -1;
    // The difference of the years is one too many before the birthday: born 15 June 2000, an exam
    // on 14 June 2024 gives 24 less 1, so 23, and one on 15 June gives 24. A birthday after the
    // exam ends below zero and is reported as no age.
    int years = exam.Year() - year;
    if (exam.Month() < month || (exam.Month() == month && exam.Day() < day))
        --years;
    return years >= 0 ? years : -1;
}

void UExamTableView::AddExamRow(const UExamNodeData& record)
{
    const int row = rowCount();
    insertRow(row);
    FillExamItems(row, record);
    AddRowCheck(row, record.m_nSeriesIndex);
    viewport()->update();
}

void UExamTableView::AddRowCheck(int row, int examIndex)
{
    // Made in the viewport, where the cell takes it, so that it is not
    // moved there from the table (a second parent change).
    auto* check = new CustomCheckWidget(viewport(), examIndex);
    check->SetTable(this);
    // The table owns the box from here on and deletes it with the row; m_mapRowChecks only borrows
    // it, so whoever removes a row has to erase the map's entry too.
    setCellWidget(row, ColCheck, check);
    m_mapRowChecks[examIndex] = check;
}

void UExamTableView::FillExamItems(int row, const UExamNodeData& record)
{
    const QStringList texts = RowTexts(record);
    auto* index = new QTableWidgetItem(QString::number(record.m_nSeriesIndex));
    setItem(row, ColIndex, index);
    // FindExamRow asks this very item for its row. Replacing a row's index cell deletes the old
    // item, so the map has to be cleared before rows are filled again, as FillRows does first.
    m_mapIndexItems[record.m_nSeriesIndex] = index;
    for (int column = ColId; column < kColumnCount; ++column)
    {
        const QString& text = texts.at(column - ColId);
        QTableWidgetItem* item = nullptr;
        // The date and the two counts sort by a number of their own. As text a day-first date
        // would sort by day, and 10 images would come before 9.
        if (column == ColDateTime)
            item = new UExamSortItem(text, DateTimeKey(record.m_SeriesDateTime));
        else if (column == ColImages)
            item = new UExamSortItem(text, record.m_nImageCount);
        else if (column == ColClips)
            item = new UExamSortItem(text, record.m_nClipCount);
        else
            item = new QTableWidgetItem(text);
        setItem(row, column, item);
    }
    // Kept in follow-up mode so that onImageChecked can find the patient of the chosen exam
    // without asking the archive.
    if (m_nFuncMode == 2)
        m_vecFollowUpRecords.push_back(record);
}

int UExamTableView::FindExamRow(int examIndex) const
{
    // The row's index cell knows where sorting moved it.
    const auto found = m_mapIndexItems.find(examIndex);
    if (found == m_mapIndexItems.end())
        return -1;
    const int known = found->second->row();
    // The remembered item's row is used only if the table still has that item in that place;
    // otherwise the rows are searched by the index text.
    if (known >= 0 && item(known, ColIndex) == found->second)
        return known;
    return ScanForExamRow(examIndex);
}

int UExamTableView::ScanForExamRow(int examIndex) const
{
    for (int row = 0; row < rowCount(); ++row)
    {
        const QTableWidgetItem* cell = item(row, ColIndex);
        if (cell != nullptr && cell->text().toInt() == examIndex)
            return row;
    }
    return -1;
}

void UExamTableView::AddOrUpdateExamRow(const UExamNodeData& record)
{
    const int row = FindExamRow(record.m_nSeriesIndex);
    if (row >= 0)
    {
        // In a row that is already listed only the two counts change. The row keeps its place, its
        // check and its index item, so the pointers in the maps stay valid.
        setItem(row, ColImages, new UExamSortItem(QString::number(record.m_nImageCount), record.m_nImageCount));
        setItem(row, ColClips, new UExamSortItem(QString::number(record.m_nClipCount), record.m_nClipCount));
        viewport()->update();
        return;
    }
    AddExamRow(record);
    // The new row is unchecked, so the header's box can no longer stand for all rows.
    m_pHeaderCheck->setChecked(false);
}

void UExamTableView::FilterRowsByPatient()
{
    for (int row = 0; row < rowCount(); ++row)
    {
        const QTableWidgetItem* id = item(row, ColId);
        // An empty patient shows every row again, which is how the filter is lifted.
        setRowHidden(row, !m_strFollowUpPatient.isEmpty() && (id == nullptr || id->text() != m_strFollowUpPatient));
    }
}

void UExamTableView::UpdateExamButtons()
{
    bool any = false;
    // The map holds the boxes of hidden rows too, so a check on an exam that a filter hides keeps
    // the buttons enabled.
    for (const auto& [index, check] : m_mapRowChecks)
        any = any || check->isChecked();
    emit sigEnableExportBtn(any);
    emit sigEnableDeleteExamBtn(any);
}

void UExamTableView::SetAllRowsChecked(bool checked)
{
    for (const auto& [index, check] : m_mapRowChecks)
        check->setChecked(checked);
}

CustomCheckWidget* UExamTableView::RowCheck(int examIndex) const
{
    const auto found = m_mapRowChecks.find(examIndex);
    return found != m_mapRowChecks.end() ? found->second : nullptr;
}

void UExamTableView::OnQuery(QString str)
{
    // Kept so that HideFilteredRows can run the same search again after rows were relisted.
    m_strQuery = str;
    std::set<std::int32_t> matching;
    if (UPatientArchives* archive = UExamHostArchive::Get())
    {
        UPatientExamComboFilter filter;
        filter.SetAllQueryKey(str.toUtf8().constData());
        UDBPropertyExp order;
        order.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
        std::vector<std::int32_t> indices;
        // The archive does the matching and the rows are compared with its answer by exam index.
        // Exams found there but not listed in this function have no row and are ignored; without
        // an archive the set stays empty and the rows are hidden.
        archive->QuerySeriesList(&filter, indices, &order);
        matching.insert(indices.begin(), indices.end());
    }
    for (int row = 0; row < rowCount(); ++row)
    {
        const QTableWidgetItem* cell = item(row, ColIndex);
        if (cell != nullptr)
            setRowHidden(row, matching.count(cell->text().toInt()) == 0);
    }
}

void UExamTableView::slotHeaderClicked(int column)
{
    sortItems(column, m_SortOrder.Next(column));
}

// ---- The chosen exam ----------------------------------------------------------------------

bool UExamTableView::IsVaveFile(const QString& path)
{
    // A file marked with both flags is left to the super-resolution function: isSRVave equal to 1
    // rules it out here, so contrast mode does not take it for an ordinary cine.
    return BasicInfoValue(path, "VAVE", "isVAVE") != 0 && BasicInfoValue(path, "VAVE", "isSRVave") != 1;
}

bool UExamTableView::IsElastoFile(const QString& path)
{
    return BasicInfoValue(path, "Elasto", "isElasto") != 0;
}

bool UExamTableView::IsSRVaveFile(const QString& path)
{
    return BasicInfoValue(path, "VAVE", "isSRVave") != 0;
}

bool UExamTableView::IsPAFile(const QString& path)
{
    return BasicInfoValue(path, "PA", "isPA") != 0;
}

void UExamTableView::onExamChoosed(QTableWidgetItem* item)
{
    emit sigClearImg();
    m_nJointCounter = 0;
    // A null item means that nothing is chosen any more; ForgetChosenExam calls it this way. The
    // exam, the images and their count are reset together so that no button acts on an exam that
    // is gone.
    if (item == nullptr)
    {
        m_nCurrentExam = -1;
        m_vecImages.clear();
        m_nCheckedImages = 0;
        emit sigEnableAnalyzeBtn(false);
        emit sigEnableDeleteImageBtn(false);
        emit sigEnableJointBtn(false);
        return;
    }
    // The exam is kept, not its row: sorting and removals move rows.
    const QTableWidgetItem* index = this->item(item->row(), ColIndex);
    const int exam = index != nullptr ? index->text().toInt() : -1;
    // Disabled before ChooseExam, because in follow-up mode ChooseExam checks images again, and
    // the buttons that those checks enable must not be switched off afterwards.
    emit sigEnableDeleteImageBtn(false);
    emit sigEnableAnalyzeBtn(false);
    ChooseExam(exam);
}

UPatientAttributeDef::Labels UExamTableView::ModeLabelMask(int mode, UPatientAttributeDef::Labels contrast,
                                                           UPatientAttributeDef::Labels other)
{
    switch (mode)
    {
    case 1:
    case 2:
        return contrast;
    case 4:
        return UPatientAttributeDef::Elasto;
    case 5:
        return UPatientAttributeDef::SR_Vave;
    case 6:
        return UPatientAttributeDef::PA;
    default:
        return other;
    }
}

UPatientAttributeDef::Labels UExamTableView::ChooseMask() const
{
    return ModeLabelMask(m_nFuncMode, -25, UPatientAttributeDef::AnyLabels);
}

void UExamTableView::ChooseExam(int examIndex)
{
    const UPatientAttributeDef::Labels mask = ChooseMask();
    UPatientArchives* archive = UExamHostArchive::Get();
    UPatientSeriesInfo series;
    // An exam whose labels share no bit with the function's mask is not chosen. The test is left
    // out for the masks -1 and -25 and when the series cannot be read; the files are then filtered
    // one by one instead.
    if (archive != nullptr && archive->GetPatientSeriesInfo(examIndex, series) && mask != -1 && mask != -25 &&
        (series.m_nLabels & mask) == 0)
        return;

    m_nCurrentExam = examIndex;
    m_nCheckedImages = 0;
    m_vecImages.clear();
    const std::vector<UFileInfoPair> files = FilesOfTheFunction(archive, examIndex, mask);

    for (int i = 0; i < static_cast<int>(files.size()); ++i)
    {
        const UFileInfoPair& file = files[static_cast<size_t>(i)];
        UExamTableItemFileInfo entry;
        entry.nExamId = examIndex;
        // The position becomes the entry's key for the image list. Entries are later erased
        // without renumbering the rest, so they have to be found by this field, as FindImageEntry
        // does, and not by their place in the vector.
        entry.nFileIndex = i;
        entry.strPath = QString::fromLocal8Bit(file.m_strFullPath.c_str());
        entry.strThumbnail = GetThumbnailPath(file);
        entry.bChecked = false;
        entry.bViewOnly = m_nFuncMode == 0;
        // The first test that holds decides, so a file marked as both contrast and photoacoustic
        // gets 1.
        entry.nOpenType = IsVaveFile(entry.strPath) ? 1 : (IsPAFile(entry.strPath) ? 6 : 0);
        entry.nFileLevel = 0;

        const QSettings info(BasicInfoPath(entry.strPath), QSettings::IniFormat);
        // The label is the archive's name for the file if it has one, else the side file's
        // LabelName, else the position from 1: the third file without either is called "3".
        if (!file.m_strCustomName.empty())
        {
            entry.strLabel = QString::fromUtf8(file.m_strCustomName.c_str());
        }
        else
        {
            entry.strLabel =
                info.contains("BasicInfo/LabelName") ? info.value("BasicInfo/LabelName").toString() : QString::number(i + 1);
            // The label becomes the file's name, which the next listing shows.
            const QByteArray label = entry.strLabel.toUtf8();
            UDBValuePair value(UPatientArchives::s_szCustomExamFileName, label.constData(), false);
            UQueryExpression condition;
            condition.And(UQueryExpression::EqualExp(UPatientArchives::s_szExamFiles,
                                                     FileNameOf(entry.strPath).toLocal8Bit().toStdString()));
            // The number is stored at once, so the file keeps it later: if file 1 is deleted, the
            // one labelled "2" stays "2" because its stored name is then found first.
            if (archive != nullptr)
                archive->UpdateExamFileParam(examIndex, &value, 1, &condition);
        }
        // More than one frame makes a clip. A frame count of 1 or none falls through to the second
        // test, where a joint file counts as a clip as well. The key's odd spelling has to stay,
        // since it is what is looked up in the file.
        if (info.contains("BasicInfo/FrameNum") && info.value("BasicInfo/FrameNum").toInt() > 1)
            entry.bClip = true;
        else
            entry.bClip = info.value("BasicInfo/FilePropertye").toString() == "JointVAVE";

        // The pointer is to a variable of this loop, so a receiver has to copy the entry before it
        // returns.
        emit sigAddImg(&entry);
        m_vecImages.push_back(entry);
        if (m_nFuncMode == 2)
        {
            // The follow-up selection reaches across exams, so images picked earlier are checked
            // again when their exam comes back. The entry is already in m_vecImages by now, where
            // onImageChecked can find it by its index.
            for (const UExamTableItemFileInfo& chosen : m_vecFollowUpSelection)
                if (chosen.strPath == entry.strPath)
                    emit sigSetChecked(i, true);
        }
    }
}

std::vector<UFileInfoPair> UExamTableView::FilesOfTheFunction(UPatientArchives* archive, int examIndex,
                                                               UPatientAttributeDef::Labels mask)
{
    // Works in two passes over all files of the exam. The first collects the UIDs of the images
    // that match the mask, the second keeps each file that matches itself or is a result of one of
    // those. With "7.DCM" matching, an unlabelled "7-RESULT_1.CER" is kept through the UID "7".
    UExamFileFilter filter(examIndex);
    filter.SetLabelMask(UPatientAttributeDef::AnyLabels);
    std::vector<UFileInfoPair> all;
    UPatientFileQueryWrapper(archive).GetExamFilePathList(filter, all);
    std::vector<std::string> names;
    std::vector<std::string> uids;
    for (const UFileInfoPair& file : all)
    {
        const QString path = QString::fromLocal8Bit(file.m_strFullPath.c_str());
        names.push_back(FileNameOf(path).toLocal8Bit().toStdString());
        if (UPatientAttributeDef::matchesMask(file.m_nLabels, mask))
            uids.push_back(ImageUid(names.back()));
    }
    // Results are filed with their source's labels or, in older archives,
    // with none: each goes with the image it was made from.
    std::vector<UFileInfoPair> files;
    for (size_t i = 0; i < all.size(); ++i)
    {
        const bool result = std::any_of(uids.begin(), uids.end(),
                                        [&](const std::string& uid) { return IsResultName(names[i], uid); });
        if (result || UPatientAttributeDef::matchesMask(all[i].m_nLabels, mask))
            files.push_back(all[i]);
    }
    return files;
}

QString UExamTableView::GetThumbnailPath(const UFileInfoPair& file) const
{
    const QString path = QString::fromLocal8Bit(file.m_strFullPath.c_str());
    // Files of these kinds are not pictures a tile could show, so the thumbnail is taken from the
    // folder beside them. Another file is its own thumbnail.
    const FILE_TYPE type = UFileNameProvider::GetFileType(file.m_strFullPath.c_str());
    if (type == FILE_TYPE_DCM || type == FILE_TYPE_CER || type == FILE_TYPE_SRCER || type == FILE_TYPE_PAR ||
        path.endsWith(".VAVE"))
        return CompanionFolder(path) + "/" +
               QString::fromLocal8Bit(UPatientArchiveInfo::GetInstance()->GetExamFileThumbnailName(file).c_str());
    return path;
}

void UExamTableView::slotUpdateUI()
{
    // A program saved or changed the archive: the chosen exam's images are
    // listed again. A reload is no new choice of the exam: its joint
    // analyses go on counting, or the next would take the title of one
    // still open in a tab.
    RelistKeepingView(true);
}

// ---- New files ----------------------------------------------------------------------------

bool UExamTableView::FindExamRecord(int seriesIndex, UExamNodeData& record)
{
    if (m_pQuery == nullptr)
        m_pQuery = new UPatientInfoQueryWrapper(UExamHostArchive::Get());
    // Set again on each call, as the archive can have been exchanged since the query object was
    // made.
    m_pQuery->SetPatientArchives(UExamHostArchive::Get());
    // Read by its index: the same record a pass over every series finds.
    return m_pQuery->GetPatientInfo(seriesIndex, record) && record.m_nSeriesIndex == seriesIndex;
}

bool UExamTableView::BelongsToFunction(const QString& path) const
{
    switch (m_nFuncMode)
    {
    case 1:
    case 2:
        // In the contrast modes a file without a mark belongs too; only one that is marked for
        // another function and not as contrast is turned away. Mode 0 never gets here from
        // slotHasNewExam, which accepts its files beforehand.
        return IsVaveFile(path) || !(IsElastoFile(path) || IsSRVaveFile(path) || IsPAFile(path));
    case 4:
        return IsElastoFile(path);
    case 5:
        return IsSRVaveFile(path);
    case 6:
        return IsPAFile(path);
    default:
        return false;
    }
}

void UExamTableView::slotHasNewExam(UExamFilesInfo* info, bool b_delete_info)
{
    if (info == nullptr)
        return;
    UExamNodeData record;
    if (FindExamRecord(info->m_nSeriesIndex, record))
    {
        // Mode 0 lists everything, so the file need not be looked at. In the other modes its full
        // path is put together first, because its kind is read from the side file in the exam
        // folder.
        bool update = m_nFuncMode == 0;
        if (!update)
        {
            char folder[UPatientArchives::s_nExamPathBufferSize] = {};
            UPatientArchives* archive = UExamHostArchive::Get();
            if (archive != nullptr && archive->GetExamFullPath(info->m_nSeriesIndex, folder, sizeof(folder)))
                update = BelongsToFunction(QString::fromLocal8Bit(folder) + "/" +
                                           QString::fromLocal8Bit(info->m_strFileName.c_str()));
        }
        if (update)
        {
            AddOrUpdateExamRow(record);
            // The chosen exam listed again, its joint analyses still
            // counted (see slotUpdateUI).
            if (m_nCurrentExam == info->m_nSeriesIndex)
            {
                emit sigClearImg();
                ChooseExam(m_nCurrentExam);
            }
            if (m_nFuncMode != 0)
                FilterRowsByPatient();
        }
    }
    // With b_delete_info the caller hands the record over and it is deleted here.
    // slotHasNewExamFromDcm passes the address of its own parameter and therefore has to pass
    // false.
    if (b_delete_info)
        delete info;
}

void UExamTableView::slotHasNewExamFromDcm(UExamFilesInfo info)
{
    const QString text = "Received one dcm:\n" + QString::fromLocal8Bit(info.m_strFileName.c_str());
    slotHasNewExam(&info, false);
    const QWidget* top = window();
    // Each received file gets a bubble of its own, which deletes itself. It has no parent, so
    // nothing else would.
    auto* bubble = new UBubbleTipWidget(nullptr, QPoint(top->width(), top->height()), kBubbleHoldMs);
    bubble->ShowTip(text);
}

void UExamTableView::NoticeNotFiled(const QString& fileName, const QString& patientName, const QString& patientId,
                                    int reason)
{
    // Looked at now, as the worker said it: a full disk is said as the
    // machine's, not as the file's.
    QString text = UFilingOutcomeText::NotFiledNotice(fileName, patientName, patientId, reason,
                                                      UArchiveDisk::NoRoomFor(reason, 0));
    if (m_pNotFiledBubble != nullptr)
    {
        // While the bubble is still up a further failure is counted into it, so a run of them does
        // not pile up windows: the second reads "2 received files were not filed. The last: ...".
        // ShowTip also starts the hold again, and once the bubble is gone the count begins at 1.
        ++m_nNotFiledShown;
        text = tr("%1 received files were not filed. The last: %2").arg(m_nNotFiledShown).arg(text);
    }
    else
    {
        m_nNotFiledShown = 1;
        const QWidget* top = window();
        m_pNotFiledBubble = new UBubbleTipWidget(nullptr, QPoint(top->width(), top->height()), kNotFiledHoldMs);
    }
    m_pNotFiledBubble->ShowTip(text);
}

UBubbleTipWidget* UExamTableView::NotFiledBubble() const
{
    return m_pNotFiledBubble;
}

void UExamTableView::HandleZufMessage(int msgId, unsigned short, long long lParam)
{
    if (msgId == UMsgManager::MSG_TIME_TICK)
    {
        m_pArchiveThread->StartAgainIfDue();
        return;
    }
    if (msgId != kMsgFileReceived)
        return;
    // The message carries the address of a path as a number. Receive has to be done with it before
    // the handler returns, because the string is released right after.
    char* path = reinterpret_cast<char*>(static_cast<std::intptr_t>(lParam));
    if (path != nullptr)
        m_pArchiveThread->Receive(path);
    ReleaseStrArr(path);
}

// ---- Images of the chosen exam and analysis requests ------------------------------------

bool UExamTableView::JointProperties::operator==(const JointProperties& other) const
{
    // The frame rate can be compared exactly although it is a float: ReadJointProperties makes it
    // from a whole number, so equal entries give equal values.
    return fFrameRate == other.fFrameRate && nContrastLeft == other.nContrastLeft &&
           nContrastTop == other.nContrastTop && nTissueLeft == other.nTissueLeft &&
           nTissueTop == other.nTissueTop && nContrastWidth == other.nContrastWidth &&
           nContrastHeight == other.nContrastHeight && nBitDepth == other.nBitDepth &&
           nImageWidth == other.nImageWidth && nImageHeight == other.nImageHeight && bVave == other.bVave &&
           bContrastOnLeft == other.bContrastOnLeft;
}

UExamTableItemFileInfo* UExamTableView::FindImageEntry(int fileIndex)
{
    // The pointer returned goes into m_vecImages and is good only until that vector is changed, so
    // callers that go on to open a file copy the entry first.
    for (UExamTableItemFileInfo& entry : m_vecImages)
        if (entry.nFileIndex == fileIndex)
            return &entry;
    return nullptr;
}

void UExamTableView::onImageChecked(int fileIndex, bool checked)
{
    UExamTableItemFileInfo* entry = FindImageEntry(fileIndex);
    if (entry == nullptr)
        return;
    entry->bChecked = checked;
    // The count moves by one on each call without a look at the earlier state, so the slot has to
    // be called once for each real change of a check.
    m_nCheckedImages += checked ? 1 : -1;
    if (m_nFuncMode == 2)
    {
        int found = -1;
        // Matched by path, since the selection holds images of several exams, whose file indexes
        // repeat.
        for (int i = 0; i < m_vecFollowUpSelection.size() && found < 0; ++i)
            if (m_vecFollowUpSelection[i].strPath == entry->strPath)
                found = i;
        if (found >= 0)
        {
            if (checked)
                m_vecFollowUpSelection[found].bChecked = true;
            else
                m_vecFollowUpSelection.remove(found);
        }
        else if (checked)
        {
            // A copy goes into the selection: the entries in m_vecImages are thrown away when
            // another exam is chosen, while the selection has to outlast that.
            m_vecFollowUpSelection.append(*entry);
        }
        if (m_vecFollowUpSelection.isEmpty())
        {
            m_strFollowUpPatient.clear();
        }
        else
        {
            // The exam just worked on names the patient, and the rows of other patients are hidden
            // below. That way the user can add images only from further exams of the same patient,
            // until the selection is empty and all rows return.
            for (const UExamNodeData& record : m_vecFollowUpRecords)
            {
                if (record.m_nSeriesIndex == m_nCurrentExam)
                {
                    m_strFollowUpPatient = QString::fromUtf8(record.m_strPatientID.c_str());
                    break;
                }
            }
        }
        FilterRowsByPatient();
    }
    UpdateImageButtons();
}

void UExamTableView::UpdateImageButtons()
{
    if (m_nFuncMode == 2)
    {
        const bool selected = !m_vecFollowUpSelection.isEmpty();
        if (!selected)
        {
            m_strFollowUpPatient.clear();
            FilterRowsByPatient();
        }
        emit sigEnableStartFlowUpBtn(selected);
        emit sigEnableCancelFlowUpBtn(selected);
    }
    else if (m_nCheckedImages == 1)
    {
        emit sigEnableJointBtn(false);
        emit sigEnableAnalyzeBtn(true);
    }
    else
    {
        // The count is not 1 in this branch, so "at least 1" means two or more: 0 disables Joint
        // and Analyse, 1 was handled above with Analyse alone, and 2 enables Joint alone.
        emit sigEnableJointBtn(m_nCheckedImages >= 1);
        emit sigEnableAnalyzeBtn(false);
    }
    emit sigEnableDeleteImageBtn(m_nCheckedImages > 0);
}

void UExamTableView::slotIsSelectedAll(int count, bool& answer)
{
    answer = m_nCheckedImages >= count;
}

void UExamTableView::slotThumbnailInfoChanged(UExamTableItemFileInfo info)
{
    if (UExamTableItemFileInfo* entry = FindImageEntry(info.nFileIndex))
    {
        // The tile's copy of the entry is as it was when the tile was made:
        // whether the image is checked is the table's, kept with the count
        // that enables Analyse and Joint.
        info.bChecked = entry->bChecked;
        *entry = info;
    }
}

void UExamTableView::OpenImage(QString path, QString label)
{
    // The case-sensitive text after the last dot tells saved results from sources, and the mode
    // then decides the program. In the modes for a single kind, a file of another kind opens in
    // the viewer instead of being refused.
    const QString last = path.split('.').last();
    const bool savedResult = last == "VAVE";
    const bool resultFile = last == "CER";
    int type = UOpenWidgetInfo::OPEN_TYPE_VIEWER;
    switch (m_nFuncMode)
    {
    case 1:
        if (savedResult)
        {
            type = UOpenWidgetInfo::OPEN_TYPE_VAVE_RESULT;
        }
        else if (resultFile || IsVaveFile(path))
        {
            type = UOpenWidgetInfo::OPEN_TYPE_VAVE;
        }
        else if (IsElastoFile(path) || IsSRVaveFile(path))
        {
            UViewConfirmBox(nullptr, UVIEW_DLG_WARNING, tr("Information"),
                            tr("Please analyse with dual-window VAVE cine data."), tr("OK"), QString(), QString());
            // The value 1 is the first button, "Yes"; any other answer leaves the file unopened.
            if (UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, tr("Information"), tr("Do you want to open it with Viewer?"),
                                tr("Yes"), tr("No"), QString()) != 1)
                return;
            type = UOpenWidgetInfo::OPEN_TYPE_VIEWER;
        }
        else
        {
            type = UOpenWidgetInfo::OPEN_TYPE_VAVE;
        }
        break;
    case 4:
        type = IsElastoFile(path) ? UOpenWidgetInfo::OPEN_TYPE_ELASTO : UOpenWidgetInfo::OPEN_TYPE_VIEWER;
        break;
    case 5:
        type = IsSRVaveFile(path) ? UOpenWidgetInfo::OPEN_TYPE_SRCEUS : UOpenWidgetInfo::OPEN_TYPE_VIEWER;
        break;
    case 6:
        type = IsPAFile(path) ? UOpenWidgetInfo::OPEN_TYPE_PAU : UOpenWidgetInfo::OPEN_TYPE_VIEWER;
        break;
    default:
        break;
    }
    UOpenWidgetInfo info;
    info.strPath = path;
    info.nType = type;
    info.strName = label;
    info.nExamId = m_nCurrentExam;
    emit sigOpenFile(info);
}

void UExamTableView::slotAnalyse()
{
    // Analyse is enabled only with exactly one image checked, so the first checked entry is the
    // one meant.
    for (const UExamTableItemFileInfo& entry : m_vecImages)
    {
        if (entry.bChecked)
        {
            // A copy: the open may change the entries.
            const UExamTableItemFileInfo chosen = entry;
            OpenImage(chosen.strPath, chosen.strLabel);
            return;
        }
    }
}

void UExamTableView::ShowRefusal(const QString& reason)
{
    UViewConfirmBox(nullptr, UVIEW_DLG_INFO, tr("Information"), reason, tr("OK"), QString(), QString());
}

void UExamTableView::slotImgDoubleClicked(int nFileIndex)
{
    const UExamTableItemFileInfo* entry = FindImageEntry(nFileIndex);
    // A double click does nothing in follow-up mode, where images are gathered for a comparison
    // and not opened one by one.
    if (entry == nullptr || m_nFuncMode == 2)
        return;
    const UExamTableItemFileInfo chosen = *entry;
    OpenImage(chosen.strPath, chosen.strLabel);
}

void UExamTableView::slotImgQuickToolClick(int nFileIndex)
{
    const UExamTableItemFileInfo* entry = FindImageEntry(nFileIndex);
    if (entry == nullptr)
        return;
    UOpenWidgetInfo info;
    info.strPath = entry->strPath;
    // The kind was found when the exam was chosen, so the quick tool opens a file by its own kind,
    // whereas OpenImage goes by the function mode.
    info.nType = entry->nOpenType;
    info.strName = entry->strLabel;
    info.nExamId = m_nCurrentExam;
    emit sigOpenFile(info);
}

bool UExamTableView::ReadJointProperties(const QString& path, JointProperties& properties)
{
    UDicomFile file;
    if (!file.LoadFile(path.toLocal8Bit().constData()))
        return false;
    UDicomFileVistorForVAVE visitor;
    if (!file.Visit(visitor))
        return false;

    const QSettings info(BasicInfoPath(path), QSettings::IniFormat);
    // The contrast half is taken to be on the left unless the side file says exactly "Right"; a
    // missing entry means left.
    const bool contrastOnLeft =
        !info.contains("VAVE/VAVE_Position") || info.value("VAVE/VAVE_Position").toString() != "Right";
    const std::string& joint = visitor.GetJointText();
    // No joint text counts as true, and any other text has to contain "true".
    const bool vave = joint.empty() || joint.find("true") != std::string::npos;

    std::vector<URegionDcmFormat> regions;
    file.GetImgRegionInfo(regions);
    // A dual-window cine has exactly two regions, one for contrast and one for tissue, and the
    // lines below index both. The properties are written only after this test, so a failed reading
    // leaves the caller's copy untouched.
    if (regions.size() != 2)
        return false;
    const URegionDcmFormat& contrast = contrastOnLeft ? regions[0] : regions[1];
    const URegionDcmFormat& tissue = contrastOnLeft ? regions[1] : regions[0];
    properties.fFrameRate = static_cast<float>(BasicInfoValue(path, "BasicInfo", "FrameRate"));
    properties.nImageHeight = BasicInfoValue(path, "BasicInfo", "Height");
    properties.nImageWidth = BasicInfoValue(path, "BasicInfo", "Width");
    properties.nBitDepth = BasicInfoValue(path, "BasicInfo", "BitDepth");
    properties.nContrastLeft = static_cast<int>(contrast.RegionLocationMinX0);
    properties.nContrastTop = static_cast<int>(contrast.RegionLocationMinY0);
    properties.nTissueLeft = static_cast<int>(tissue.RegionLocationMinX0);
    properties.nTissueTop = static_cast<int>(tissue.RegionLocationMinY0);
    // The size is the distance between the edges: a region from x 10 to x 410 is 400 wide.
    properties.nContrastWidth = static_cast<int>(contrast.RegionLocationMaxX1) - static_cast<int>(contrast.RegionLocationMinX0);
    properties.nContrastHeight =
        static_cast<int>(contrast.RegionLocationMaxY1) - static_cast<int>(contrast.RegionLocationMinY0);
    properties.bVave = vave;
    properties.bContrastOnLeft = contrastOnLeft;
    return true;
}

void UExamTableView::slotJoint()
{
    std::vector<QString> joined;
    JointProperties reference;
    const char* refusal = nullptr;
    for (const UExamTableItemFileInfo& entry : m_vecImages)
    {
        // The first checked file that can be read becomes the reference and each later one has to
        // equal it in all properties. The first refusal ends the slot, so a joint analysis gets
        // all the checked files or is not started.
        if (!entry.bChecked)
            continue;
        if (!IsVaveFile(entry.strPath))
            refusal = QT_TR_NOOP("The source file must be VAVE  film.");
        else if (UFileNameProvider::GetFileType(entry.strPath.toLocal8Bit().constData()) != FILE_TYPE_DCM)
            refusal = QT_TR_NOOP("The source file must be DICOM file.");
        else if (joined.empty())
        {
            if (ReadJointProperties(entry.strPath, reference))
                joined.push_back(entry.strPath);
            else
                refusal = QT_TR_NOOP("The property of source files can not get.");
        }
        else
        {
            JointProperties other;
            if (!ReadJointProperties(entry.strPath, other))
                refusal = QT_TR_NOOP("The property of source files can not get.");
            else if (other == reference)
                joined.push_back(entry.strPath);
            else
                refusal = QT_TR_NOOP("The property of source files is not same.");
        }
        if (refusal != nullptr)
        {
            // The texts were only marked by QT_TR_NOOP where they were chosen; the lookup of the
            // translation happens here, with the exact source text as its key.
            ShowRefusal(tr(refusal));
            return;
        }
    }
    // Joint is enabled for two checked images or more, so this holds only
    // for a call with fewer.
    if (joined.size() < 2)
        return;

    char guid[256] = {};
    int size = sizeof(guid);
    if (!UDcmToolKit::GenerateGUID(guid, size))
    {
        USysLog::Instance()->Warn(USettingLocations::kLogger,
                                  UStrLogItem("No identifier for a joint analysis could be made"));
        ShowRefusal(tr("The joint analysis could not be named, so it was not started."));
        return;
    }
    const QString first = joined.front();
    UProcessManager::ProcessInfo info;
    // The number is raised only now, after all refusals, so an attempt that was turned down leaves
    // no gap in the titles.
    info.strTitle = QString::number(++m_nJointCounter);
    // The first path is the file the analysis is to write, in the folder of the first source and
    // under the new identifier, and the sources follow in listing order. For "/a/b/7.DCM" it is
    // "/a/b/" with the identifier and ".vave".
    info.vecFilePath.push_back(first.left(first.lastIndexOf('/') + 1) + QString::fromLatin1(guid) + ".vave");
    info.vecFilePath.insert(info.vecFilePath.end(), joined.begin(), joined.end());
    info.nArchiveIndex = m_nCurrentExam;
    info.nMode = 1;
    emit sigCreateVAVEJointProcess(&info);
}

void UExamTableView::onBeginFlowUpBtnClicked()
{
    const QVector<UExamTableItemFileInfo> selection = m_vecFollowUpSelection;
    if (selection.isEmpty() || m_nCurrentExam < 0)
        return;
    // The patient is the selection's own: its images are of one patient,
    // whose exam records say who it is wherever their rows were moved.
    UExamNodeData record;
    // The exam of the first selected image is asked first, because the user may have moved on to
    // another exam since; the chosen exam is only the second try.
    if (!FindExamRecord(selection.front().nExamId, record) && !FindExamRecord(m_nCurrentExam, record))
        return;
    const QByteArray patientId = QString::fromLocal8Bit(record.m_strPatientID.c_str()).toUtf8();
    UPatientArchives* archive = UExamHostArchive::Get();
    UProcessManager::ProcessInfo info;
    info.strTitle = QString::number(++m_nFollowUpCounter);
    // Each file goes with its own exam index, as the images may come from different exams of the
    // patient.
    for (const UExamTableItemFileInfo& chosen : selection)
        info.vecFlowUpFile.emplace_back(chosen.nExamId, chosen.strPath);
    // Here the archive index is the patient's, while slotJoint passes the exam's in the same
    // field; nMode tells the two apart.
    info.nArchiveIndex = archive != nullptr ? archive->GetPatientIndexByID(patientId.constData()) : 0;
    info.nMode = 2;
    emit sigCreateFlowUpProcess(&info);
}

void UExamTableView::onCancelFlowUpBtnClicked()
{
    // The checks are taken back while the entries still exist, so that onImageChecked can find
    // them; the lists are emptied only afterwards. Each step there may already shrink the
    // selection, and the clearing below makes the end state certain.
    for (size_t i = 0; i < m_vecImages.size(); ++i)
        if (m_vecImages[i].bChecked)
            emit sigSetChecked(static_cast<int>(i), false);
    m_strFollowUpPatient.clear();
    m_vecImages.clear();
    m_vecFollowUpSelection.clear();
    FilterRowsByPatient();
    setCurrentItem(nullptr);
    emit sigClearImg();
    m_nJointCounter = 0;
    m_nCurrentExam = -1;
    m_nCheckedImages = 0;
    emit sigEnableAnalyzeBtn(false);
    emit sigEnableDeleteImageBtn(false);
    emit sigEnableJointBtn(false);
}

// ---- Deletion -----------------------------------------------------------------------------

QString UExamTableView::GetTempFolder(const QString& path) const
{
    const std::vector<QString> folders = GetTempFolders(path);
    if (folders.empty())
        return QString();
    // The first kind test that holds names the folder.
    const size_t kind = IsVaveFile(path) ? 0 : IsElastoFile(path) ? 1 : IsSRVaveFile(path) ? 2 : IsPAFile(path) ? 3 : 4;
    // The kinds 0 to 4 are positions in the list GetTempFolders returns, so the two orders have to
    // be changed together.
    return folders[kind];
}

std::vector<QString> UExamTableView::GetTempFolders(const QString& path) const
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    // An empty root, or a name that is no folder of its own, would name the
    // root itself or a folder beside it, which a deletion would then take.
    if (m_strTempFolder.isEmpty() || name.isEmpty() || name == "." || name == "..")
    {
        USysLog::Instance()->Warn(USettingLocations::kLogger,
                                  UStrLogItem("No temporary folder for \"%s\" below \"%s\"; none is deleted",
                                              path.toLocal8Bit().constData(),
                                              m_strTempFolder.toLocal8Bit().constData()));
        return {};
    }
    // Slashes at the end are reduced to one, with the root "/" kept as it is: "/t/x//" and "7.DCM"
    // lead to "/t/x/7.DCM_vave_tmp".
    QString root = m_strTempFolder;
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    root = root == "/" ? root : root + "/";
    // The super-resolution program names the folder of a loop's unpacked
    // scanner files by the loop's whole path too.
    const QString unpacked =
        QString::fromUtf8(UPatientArchiveInfo::GetSRVaveTempFolderStem(path.toUtf8().toStdString()).c_str());
    return {root + name + "_vave_tmp", root + name + "_swe_tmp", root + unpacked + "_src_tmp", root + name + "_pa_tmp",
            root + name};
}

void UExamTableView::DeleteExamTempFolders(int examIndex) const
{
    // Every file of the exam goes, so every folder a program made of one
    // goes too: the function's listing, an image's kind (read beside it) or
    // a comparison of the exam's loops says nothing about which programs
    // opened it.
    UExamFileFilter filter(examIndex);
    // The folders are named from the archive's own list of files, so this has to run before the
    // exam is deleted from the archive; afterwards there would be no names left to go by.
    filter.SetLabelMask(UPatientAttributeDef::AnyLabels);
    std::vector<UFileInfoPair> files;
    UPatientFileQueryWrapper(UExamHostArchive::Get()).GetExamFilePathList(filter, files);
    for (const UFileInfoPair& file : files)
        for (const QString& folder : GetTempFolders(QString::fromLocal8Bit(file.m_strFullPath.c_str())))
            DeleteFolderBelowTempRoot(folder);
}

void UExamTableView::DeleteFolderBelowTempRoot(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QByteArray local = folder.toLocal8Bit();
    // Most files never had all five folders made, so a missing one is the normal case and is
    // passed over quietly.
    if (!UFsObj().IsDirExist(local.constData()))
        return;
    UFileUtilInquire inquire(true, true);
    UFileUtil().DelOneDir(local.constData(), nullptr, &inquire);
}

std::vector<UExamFilesInfo> UExamTableView::DerivedFiles(const UExamTableItemFileInfo& entry) const
{
    std::vector<UExamFilesInfo> files;
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return files;
    std::string uid;
    UPathTool::ParseFileName(FileNameOf(entry.strPath).toLocal8Bit().toStdString(), uid);
    if (uid.empty())
        return files;
    // By name alone: results are filed with their source's labels or, in
    // older archives, with none, and each must go with its source.
    UExamFileFilter filter(entry.nExamId > 0 ? entry.nExamId : m_nCurrentExam);
    filter.SetInstanceUID(uid.c_str());
    archive->GetExamImgFileList(filter, files);
    // The query narrows by UID and the name test settles it: for "7.DCM" the image itself is
    // dropped and "7-RESULT_1.CER" stays. Without this the image would be listed as its own
    // result.
    std::erase_if(files, [&](const UExamFilesInfo& file) { return !IsResultName(file.m_strFileName, uid); });
    return files;
}

void UExamTableView::RemoveExamRow(int examIndex)
{
    // The row is looked up before the maps are touched, because FindExamRow finds it through
    // m_mapIndexItems.
    const int row = FindExamRow(examIndex);
    if (row >= 0)
        removeRow(row);
    // The row's box went with the row.
    m_mapRowChecks.erase(examIndex);
    m_mapIndexItems.erase(examIndex);
}

void UExamTableView::ForgetChosenExam()
{
    // The table's current cell and the table's own state are separate, so both are reset: the
    // first takes away the highlight, the second the images and their buttons.
    setCurrentItem(nullptr);
    onExamChoosed(nullptr);
}

void UExamTableView::slotDeleteSeries()
{
    if (UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, "Delete Exam", "Are you sure to delete exam?", "Yes", "No",
                        QString()) != 1)
        return;
    std::vector<int> checked;
    // The indexes are copied out first, since each deletion erases entries from the map.
    for (const auto& [index, check] : m_mapRowChecks)
        if (check->isChecked())
            checked.push_back(index);
    for (int index : checked)
    {
        bool ok = true;
        // The answer comes back through the reference, so it has to be given while the signal is
        // sent; if nobody objects it stays true. All exams are asked about before the first is
        // deleted, so one that is open keeps the others too.
        emit sigIsExamCanDelete(ok, index);
        if (!ok)
        {
            UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, "Delete Exam", "Delete failed, because file has been opened.",
                            "OK", QString(), QString());
            return;
        }
    }
    for (int index : checked)
    {
        if (index == m_nCurrentExam)
            DeleteChosenExam();
        else
            DeleteOtherExam(index);
    }
    UpdateExamButtons();
}

void UExamTableView::DeleteChosenExam()
{
    if (m_nFuncMode == 2)
    {
        for (const UExamTableItemFileInfo& entry : m_vecImages)
        {
            if (!entry.bChecked)
                continue;
            // Counted downwards so that a removal shifts only entries already looked at.
            for (int i = m_vecFollowUpSelection.size() - 1; i >= 0; --i)
                if (m_vecFollowUpSelection[i].strPath == entry.strPath)
                    m_vecFollowUpSelection.remove(i);
        }
    }
    DeleteExamTempFolders(m_nCurrentExam);
    UPatientArchives* archive = UExamHostArchive::Get();
    // Copied because ForgetChosenExam sets m_nCurrentExam to -1.
    const int exam = m_nCurrentExam;
    if (archive != nullptr && archive->DeleteExamList({exam}, true, nullptr))
    {
        RemoveExamRow(exam);
        ForgetChosenExam();
    }
    else
    {
        USysLog::Instance()->Info(kStateLogger, UStrLogItem("Delete Exam Failed."));
    }
    UpdateImageButtons();
}

void UExamTableView::DeleteOtherExam(int examIndex)
{
    DeleteExamTempFolders(examIndex);
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive != nullptr && archive->DeleteExamList({examIndex}, true, nullptr))
        RemoveExamRow(examIndex);
    else
        USysLog::Instance()->Info(kStateLogger, UStrLogItem("Delete Exam Failed."));
}

// Goes through fixed stages: collect the results that depend on the checked images, let the user
// confirm, ask whether any file is open, and only then change anything. After that the entries
// leave the lists, the files leave the archive, the side data and temporary folders follow, and
// last the exam's row is updated or removed.
void UExamTableView::slotDeleteImage()
{
    UDeleteFileDialog::FileMap derived;
    std::set<QString> derivedPaths;
    for (const UExamTableItemFileInfo& entry : m_vecImages)
    {
        if (!entry.bChecked || !entry.strPath.endsWith(".DCM"))
            continue;
        std::vector<UExamFilesInfo> files = DerivedFiles(entry);
        if (files.empty())
            continue;
        // A set, so a result that the user checked as well is still handled once.
        for (const UExamFilesInfo& file : files)
            derivedPaths.insert(UDeleteFileDialog::FullPathOf(entry.strPath, file));
        derived.insert(entry.strPath, std::move(files));
    }

    if (derived.isEmpty())
    {
        if (UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, tr("Delete File"), tr("Are you sure to delete file?"), tr("Yes"),
                            tr("No"), QString()) != 1)
            return;
    }
    else
    {
        UDeleteFileDialog dialog(derived, this);
        dialog.setFixedSize(900, 450);
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        if (dialog.exec() != 1)
            return;
    }

    // What goes: the checked entries, the derived files among the entries,
    // and the derived files the function's listing leaves out (they go
    // with their source all the same). Each is asked about before anything
    // changes, so that a refusal leaves the entries and the selection as
    // they were.
    std::vector<size_t> going;
    std::set<QString> listed;
    for (size_t i = 0; i < m_vecImages.size(); ++i)
    {
        listed.insert(m_vecImages[i].strPath);
        // Positions are gathered in rising order, which the erasing from the back further down
        // relies on.
        if (m_vecImages[i].bChecked || derivedPaths.count(m_vecImages[i].strPath) != 0)
            going.push_back(i);
    }
    std::vector<QString> unlisted;
    for (const QString& path : derivedPaths)
        if (listed.count(path) == 0)
            unlisted.push_back(path);
    std::vector<QString> asked;
    for (size_t i : going)
        asked.push_back(m_vecImages[i].strPath);
    asked.insert(asked.end(), unlisted.begin(), unlisted.end());
    for (const QString& path : asked)
    {
        bool ok = true;
        emit sigIsImageCanDelete(ok, path);
        if (!ok)
        {
            UViewConfirmBox(nullptr, UVIEW_DLG_CONFIRM, tr("Delete Image"),
                            tr("Delete failed, because file has been opened."), tr("OK"), QString(), QString());
            return;
        }
    }

    UStringArray names;
    std::vector<int> indexes;
    std::vector<QString> paths;
    // Every temporary folder a program may have made of each file goes with
    // it, whatever the file's kind.
    std::vector<std::vector<QString>> tempFolders;
    for (size_t i : going)
    {
        const UExamTableItemFileInfo& entry = m_vecImages[i];
        // The image list knows its tiles by nFileIndex, not by position in the vector, so these
        // keys are what sigDeleteFile sends.
        indexes.push_back(entry.nFileIndex);
        if (m_nFuncMode == 2)
        {
            for (int j = m_vecFollowUpSelection.size() - 1; j >= 0; --j)
                if (m_vecFollowUpSelection[j].strPath == entry.strPath)
                    m_vecFollowUpSelection.remove(j);
        }
    }
    for (const QString& path : asked)
    {
        names.insert(UString(FileNameOf(path).toLocal8Bit().constData()));
        paths.push_back(path);
        tempFolders.push_back(GetTempFolders(path));
    }
    // Erased from the back so that the remaining positions stay right: for 1 and 3, taking 1 first
    // would move the entry at 3 to 2.
    for (auto i = going.rbegin(); i != going.rend(); ++i)
        m_vecImages.erase(m_vecImages.begin() + static_cast<std::ptrdiff_t>(*i));

    UPatientArchives* archive = UExamHostArchive::Get();
    const int exam = m_nCurrentExam;
    UArchiveToolForDcm::DeleteExamFile(exam, names, archive);

    for (size_t i = 0; i < paths.size(); ++i)
    {
        const QString& path = paths[i];
        // The results of both analysis programs count as saved results.
        if (path.endsWith(".CER") || path.endsWith(".SRCER"))
        {
            // The source is named by the result's own file name: a folder
            // above may be named like a result.
            const QByteArray bytes = path.toLocal8Bit();
            // The marker's position counts bytes, so the cut is made in the byte array and
            // converted afterwards. "/a/7-RESULT_1.CER" leads to "/a/7", whose folder holds the
            // source's count of saved results.
            const std::string::size_type marker = UPatientArchiveInfo::FindResultMarker(bytes.toStdString());
            const QString base =
                marker == std::string::npos ? path : QString::fromLocal8Bit(bytes.left(static_cast<int>(marker)));
            const QString info = base + "/" +
                                 QString::fromLocal8Bit(UPatientArchiveInfo::GetInstance()->GetExamFileNameForDcmBasicInfo().c_str());
            // If the source went as well its side file may be gone, and writing a setting would
            // create it anew.
            if (QFileInfo::exists(info))
            {
                // A program saving from the same source counts meanwhile.
                const UBasicInfoLock lock(base.toLocal8Bit().toStdString());
                // Declared after the lock and therefore destroyed before it, so the settings have
                // finished writing when the lock is released.
                QSettings settings(info, QSettings::IniFormat);
                // A missing count is read as 1, the result being deleted, and so becomes 0.
                settings.setValue("SaveInfo/saveResultCount", settings.value("SaveInfo/saveResultCount", 1).toInt() - 1);
                settings.sync();
            }
        }
        for (const QString& folder : tempFolders[i])
            DeleteFolderBelowTempRoot(folder);
    }

    UExamNodeData record;
    // The counts are read afresh from the archive. If the record is gone or shows neither images
    // nor clips, the other branch removes the exam itself, so no empty exam stays in the list.
    if (FindExamRecord(exam, record) && (record.m_nImageCount != 0 || record.m_nClipCount != 0))
    {
        AddOrUpdateExamRow(record);
        emit sigDeleteFile(indexes);
        // Every checked entry was among those deleted, so none is left checked.
        m_nCheckedImages = 0;
    }
    else
    {
        // Nothing of the exam is left: it goes as a whole.
        if (archive != nullptr)
            archive->DeleteExamList({exam}, true, nullptr);
        RemoveExamRow(exam);
        UpdateExamButtons();
        ForgetChosenExam();
    }
    emit sigEnableDeleteImageBtn(false);
    emit sigEnableAnalyzeBtn(false);
    emit sigEnableJointBtn(false);
    UpdateImageButtons();
}

// ---- Photoacoustic export -------------------------------------------------------------------

void UExamTableView::slotExport()
{
    UBaseExportDialog dialog(this);
    dialog.setFixedSize(650, 290);
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Connected before exec(), which returns only when the dialog is closed; the OK signal would
    // otherwise find no receiver.
    connect(&dialog, SIGNAL(signalOKButton()), this, SLOT(slotOnExportData()));
    dialog.exec();
    dialog.disconnect();
}

void UExamTableView::slotOnExportData()
{
    // The process pointer is set for as long as an export runs, so it also serves as the mark that
    // a second one must not start.
    if (m_pExportProcess != nullptr)
        return;
    m_nExportIndex = 0;
    m_vecExportList.clear();
    UPatientFileQueryWrapper query(UExamHostArchive::Get());
    for (const auto& [index, check] : m_mapRowChecks)
    {
        if (!check->isChecked())
            continue;
        UExamFileFilter filter(index);
        filter.SetLabelMask(UPatientAttributeDef::PA);
        std::vector<UFileInfoPair> files;
        query.GetExamFilePathList(filter, files);
        for (const UFileInfoPair& file : files)
        {
            const QString path = QString::fromLocal8Bit(file.m_strFullPath.c_str());
            // Of the exam's photoacoustic files only those ending in ".PAR" are exported, each
            // together with the index of its exam.
            if (path.endsWith(".PAR"))
                m_vecExportList.emplace_back(index, path);
        }
    }
    if (m_vecExportList.empty())
    {
        UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"), tr("No valid data."), tr("OK"), QString(), QString());
        return;
    }
    UProgressDlgManager::GetInstance()->CreateProgressDlg(window());
    // Lets the progress dialog paint before the program is started.
    QCoreApplication::processEvents();
    m_bExporting = true;

    const QString program = QCoreApplication::applicationDirPath() + "/" + UProcessManager::ProgramFileForType(6);
    m_pExportProcess = new QProcess(this);
    // A program that does not start, or ends before the last file was
    // sent, ends the export: the progress dialog would otherwise stay.
    connect(m_pExportProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Qt does not send finished() for a program that never started, so this case needs the
        // error signal; an end after the start, a crash included, comes through finished() below.
        if (error == QProcess::FailedToStart)
            OnExportProgramGone();
    });
    connect(m_pExportProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this] { OnExportProgramGone(); });
    const auto& [exam, path] = m_vecExportList.front();
    // The first file is also on the command line, but m_nExportIndex stays 0: the first
    // slotReadyExport still sends that same file by ExportStart.
    m_pExportProcess->start(program, {kExportKey, "6", QString::number(exam), path}, QIODevice::ReadWrite);
}

void UExamTableView::slotReadyExport(QString)
{
    if (m_pExportProcess == nullptr)
        return;
    const int count = static_cast<int>(m_vecExportList.size());
    if (m_bExporting)
    {
        // Called once when the program is ready and once after each file, so 3 files make 4 calls:
        // 10, then three times 30, which adds up to 100.
        UProgressDlgManager::GetInstance()->AddValue(m_nExportIndex == 0 ? 10.0f
                                                                          : 90.0f / static_cast<float>(count));
        QCoreApplication::processEvents();
    }
    // One file is sent for each report, and the next waits for the next report. The call that
    // finds the index at the end of the list means the last file is done, so it closes the export.
    if (m_nExportIndex < count)
    {
        const auto& [exam, path] = m_vecExportList[static_cast<size_t>(m_nExportIndex)];
        ULocalServer::GetInstance()->SendData(kExportKey, QString("ExportStart,%1,%2").arg(exam).arg(path));
        ++m_nExportIndex;
        return;
    }
    EndExport();
    UViewConfirmBox(this, UVIEW_DLG_INFO, tr("Information"), tr("Export data successed."), tr("OK"), QString(),
                    QString());
}

void UExamTableView::EndExport()
{
    QProcess* process = m_pExportProcess;
    // The member is cleared before anything else, so that a report or an end of the program that
    // arrives while events are handled below finds no export to act on.
    m_pExportProcess = nullptr;
    if (process != nullptr)
    {
        // Without this, closing the program would send finished() and log a completed export as
        // one that broke off.
        disconnect(process, nullptr, this, nullptr);
        if (process->state() == QProcess::Running)
            process->close();
        // It may be the sender of the signal that ended the export.
        process->deleteLater();
    }
    if (m_bExporting)
    {
        m_bExporting = false;
        UProgressDlgManager::GetInstance()->Done();
        QCoreApplication::processEvents();
        UProgressDlgManager::GetInstance()->DeleteProgressDlg();
    }
}

void UExamTableView::OnExportProgramGone()
{
    if (m_pExportProcess == nullptr)
        return;
    // Logged before EndExport, which clears the pointer the error text is read from. The index
    // counts the files sent to the program.
    USysLog::Instance()->Warn(
        USettingLocations::kLogger,
        UStrLogItem("The photoacoustic export ended after %d of %d files: %s", m_nExportIndex,
                    static_cast<int>(m_vecExportList.size()), m_pExportProcess->errorString().toLocal8Bit().constData()));
    EndExport();
}
