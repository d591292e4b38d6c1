#include "UExamTableView.h"

#include "CStringFunctions.h"
#include "CustomCheckHeader.h"
#include "CustomCheckWidget.h"
#include "UBubbleTipWidget.h"
#include "UDBPropertyExp.h"
#include "UDBValuePair.h"
#include "UExamFileFilter.h"
#include "UExamHostArchive.h"
#include "UExamSortItem.h"
#include "UFileInfoPair.h"
#include "UFileNameProvider.h"
#include "UIniProfile_Std.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchiveToolForDcmThread.h"
#include "UPatientArchives.h"
#include "UPatientExamComboFilter.h"
#include "UPatientFileQueryWrapper.h"
#include "UPatientInfoQueryWrapper.h"
#include "UPatientSeriesInfo.h"
#include "UQueryExpression.h"
#include "UWidgetStyleTool.h"

#include <QHeaderView>
#include <QLabel>
#include <QSettings>

#include <cstdlib>
#include <set>

namespace
{
constexpr int kBubbleHoldMs = 2000;
constexpr const char* kBasicInfoName = "BasicInfo.txt";

// The folder of an image file's side files: its path without the extension.
QString CompanionFolder(const QString& path)
{
    std::string folder;
    UPathTool::ParseFileName(path.toLocal8Bit().toStdString(), folder);
    return QString::fromLocal8Bit(folder.c_str());
}

QString BasicInfoPath(const QString& path)
{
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
    return text != nullptr ? std::atoi(text) : 0;
}

QString FileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Sorts dates and times as the moments they are.
qint64 DateTimeKey(const UDateTime& when)
{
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
    m_pHeaderCheck = new CustomCheckWidget(header, -1);
    m_pHeaderCheck->SetTable(this);
    header->SetCheckWidget(m_pHeaderCheck);
    setHorizontalHeader(header);

    header->setStyleSheet(TableStyle(UWidgetStyleTool::StandardFontFamily()));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setFixedHeight(60);
    header->setSectionsClickable(true);
    setColumnHidden(ColIndex, true);
    setColumnHidden(ColExamState, true);
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = ColId; column <= ColAge; ++column)
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    header->setStretchLastSection(true);
    ConnectHeaderClicks(header);

    connect(this, SIGNAL(itemClicked(QTableWidgetItem*)), this, SLOT(onExamChoosed(QTableWidgetItem*)));

    m_pQuery = new UPatientInfoQueryWrapper(UExamHostArchive::Get());
    m_pQuery->SetPatientArchives(UExamHostArchive::Get());
    SubscribeZufMessage(kMsgFileReceived);

    qRegisterMetaType<UExamFilesInfo>("UExamFilesInfo");
    m_pArchiveThread = new UPatientArchiveToolForDcmThread();
    connect(m_pArchiveThread, &UPatientArchiveToolForDcmThread::dcmImported, this,
            &UExamTableView::slotHasNewExamFromDcm);

    for (const char* name : {"OB", "GYN", "CARD", "VAS", "ABD", "URO", "SMP", "PED", "BREAST", "UNKNOWN", "EXAM",
                             "EM_FAST", "EM_ABD", "EM_OB", "EM_VAS", "EM_SUPERFICIAL", "Nerve Blocks"})
        m_listExamTypeNames << tr(name);
}

UExamTableView::~UExamTableView()
{
    delete m_pQuery;
    // Stops and joins the worker.
    delete m_pArchiveThread;
}

void UExamTableView::resizeEvent(QResizeEvent* event)
{
    const int unit = width() / kColumnCount;
    const int widths[] = {0, unit / 2, 2 * unit, unit, 2 * unit, 2 * unit, unit, unit, 0, unit, unit};
    int used = 0;
    for (int column = 0; column < ColState; ++column)
    {
        setColumnWidth(column, widths[column]);
        used += widths[column];
    }
    setColumnWidth(ColState, width() - used);
    m_pMaskLabel->setGeometry(0, height() - 60, width(), 60);
    UTableView::resizeEvent(event);
}

// ---- Rows -------------------------------------------------------------------------------

void UExamTableView::RefreshExamList()
{
    switch (m_nFuncMode)
    {
    case 0:
        FillAllExams(UPatientAttributeDef::AllLabels);
        break;
    case 1:
    case 2:
        FillVaveExams();
        break;
    case 5:
        FillAllExams(UPatientAttributeDef::SR_Vave);
        break;
    case 6:
        FillAllExams(UPatientAttributeDef::PA);
        break;
    default:
        FillAllExams(UPatientAttributeDef::Elasto);
        break;
    }
}

bool UExamTableView::QueryInOrder(UPatientAttributeDef::Labels mask, std::vector<std::int32_t>& indices)
{
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return false;
    UPatientExamComboFilter filter;
    filter.SetLabelMask(mask);
    UDBPropertyExp order;
    order.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
    return archive->QuerySeriesList(mask < UPatientAttributeDef::AllLabels ? &filter : nullptr, indices, &order);
}

void UExamTableView::FillAllExams(UPatientAttributeDef::Labels mask)
{
    std::vector<std::int32_t> indices;
    QueryInOrder(mask, indices);
    m_pQuery->SetPatientArchives(UExamHostArchive::Get());
    std::vector<UExamNodeData> records;
    m_pQuery->GetPatientInfos(indices, records);
    FillRows(records);
}

void UExamTableView::FillVaveExams()
{
    std::vector<std::int32_t> indices;
    QueryInOrder(-25, indices);
    m_pQuery->SetPatientArchives(UExamHostArchive::Get());
    std::vector<UExamNodeData> read;
    m_pQuery->GetPatientInfos(indices, read);
    std::vector<UExamNodeData> records;
    for (UExamNodeData& record : read)
        if (IsVaveExam(record.m_nSeriesIndex))
            records.push_back(std::move(record));
    FillRows(records);
}

void UExamTableView::FillRows(const std::vector<UExamNodeData>& records)
{
    // One repaint and one row insertion for the whole list; sorting would
    // move rows while they are filled.
    const bool updates = updatesEnabled();
    const bool sorting = isSortingEnabled();
    setUpdatesEnabled(false);
    setSortingEnabled(false);
    ClearExamList();
    setRowCount(static_cast<int>(records.size()));
    for (size_t row = 0; row < records.size(); ++row)
        FillExamRow(static_cast<int>(row), records[row]);
    setSortingEnabled(sorting);
    setUpdatesEnabled(updates);
}

bool UExamTableView::IsVaveExam(int examIndex)
{
    UPatientArchives* archive = UExamHostArchive::Get();
    if (archive == nullptr)
        return false;
    UPatientSeriesInfo series;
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
            continue;
        }
        if (UPatientAttributeDef::isNoLabel(file.m_nLabels))
            return true;
    }
    return false;
}

void UExamTableView::ClearExamList()
{
    // The boxes go now rather than as deferred deletions of the removed rows.
    for (const auto& [index, check] : m_mapRowChecks)
        delete check;
    m_mapRowChecks.clear();
    m_mapIndexItems.clear();
    setRowCount(0);
    m_vecImages.clear();
    m_nCurrentExam = -1;
    m_nCheckedImages = 0;
    m_strFollowUpPatient.clear();
    m_nCurrentRow = -1;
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
    if (type < 0 || type >= m_listExamTypeNames.size())
        return m_listExamTypeNames.at(9);
    return m_listExamTypeNames.at(type);
}

QStringList UExamTableView::RowTexts(const UExamNodeData& record) const
{
    const UDateTime& when = record.m_SeriesDateTime;
    const QString date = QString("%1/%2/%3 %4:%5:%6")
                             .arg(when.Day(), 2, 10, QChar('0'))
                             .arg(when.Month(), 2, 10, QChar('0'))
                             .arg(when.Year(), 4, 10, QChar('0'))
                             .arg(when.Hour(), 2, 10, QChar('0'))
                             .arg(when.Minute(), 2, 10, QChar('0'))
                             .arg(when.Second(), 2, 10, QChar('0'));
    return {QString::fromLocal8Bit(record.m_strPatientID.c_str()),
            QString::fromUtf8((record.m_strLastName + record.m_strMiddleName + record.m_strFirstName).c_str()),
            ExamTypeName(record.m_nExamType),
            date,
            QString::number(record.m_nImageCount),
            QString::number(record.m_nClipCount),
            QString(),
            record.m_nGender == 1 ? tr("Female") : tr("Unknown"),
            record.m_nAge > 0 ? QString::number(record.m_nAge) : QString("  "),
            QString()};
}

void UExamTableView::AddExamRow(const UExamNodeData& record)
{
    const int row = rowCount();
    insertRow(row);
    FillExamRow(row, record);
    viewport()->update();
}

void UExamTableView::FillExamRow(int row, const UExamNodeData& record)
{
    const QStringList texts = RowTexts(record);
    auto* index = new QTableWidgetItem(QString::number(record.m_nSeriesIndex));
    setItem(row, ColIndex, index);
    m_mapIndexItems[record.m_nSeriesIndex] = index;
    auto* check = new CustomCheckWidget(this, record.m_nSeriesIndex);
    setCellWidget(row, ColCheck, check);
    m_mapRowChecks[record.m_nSeriesIndex] = check;
    for (int column = ColId; column < kColumnCount; ++column)
    {
        const QString& text = texts.at(column - ColId);
        QTableWidgetItem* item = nullptr;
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
        setItem(row, ColImages, new UExamSortItem(QString::number(record.m_nImageCount), record.m_nImageCount));
        setItem(row, ColClips, new UExamSortItem(QString::number(record.m_nClipCount), record.m_nClipCount));
        viewport()->update();
        return;
    }
    AddExamRow(record);
    m_pHeaderCheck->setChecked(false);
}

void UExamTableView::FilterRowsByPatient()
{
    for (int row = 0; row < rowCount(); ++row)
    {
        const QTableWidgetItem* id = item(row, ColId);
        setRowHidden(row, !m_strFollowUpPatient.isEmpty() && (id == nullptr || id->text() != m_strFollowUpPatient));
    }
}

void UExamTableView::UpdateExamButtons()
{
    bool any = false;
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
    std::set<std::int32_t> matching;
    if (UPatientArchives* archive = UExamHostArchive::Get())
    {
        UPatientExamComboFilter filter;
        filter.SetAllQueryKey(str.toUtf8().constData());
        UDBPropertyExp order;
        order.SetDescOrder(UPatientArchives::s_szSeriesDateTime);
        std::vector<std::int32_t> indices;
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
    Qt::SortOrder order = Qt::AscendingOrder;
    if (column == m_nSortColumn)
    {
        order = m_bNextDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_bNextDescending = !m_bNextDescending;
    }
    else
    {
        m_bNextDescending = true;
    }
    sortItems(column, order);
    m_nSortColumn = column;
}

// ---- The chosen exam ----------------------------------------------------------------------

bool UExamTableView::IsVaveFile(const QString& path)
{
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
    if (item == nullptr)
    {
        m_nCurrentRow = -1;
        m_nCurrentExam = -1;
        m_vecImages.clear();
        m_nCheckedImages = 0;
        emit sigEnableAnalyzeBtn(false);
        emit sigEnableDeleteImageBtn(false);
        emit sigEnableJointBtn(false);
        return;
    }
    m_nCurrentRow = item->row();
    const QTableWidgetItem* index = this->item(m_nCurrentRow, ColIndex);
    const int exam = index != nullptr ? index->text().toInt() : -1;
    emit sigEnableDeleteImageBtn(false);
    emit sigEnableAnalyzeBtn(false);
    ChooseExam(exam);
}

UPatientAttributeDef::Labels UExamTableView::ChooseMask() const
{
    switch (m_nFuncMode)
    {
    case 1:
    case 2:
        return -25;
    case 4:
        return UPatientAttributeDef::Elasto;
    case 5:
        return UPatientAttributeDef::SR_Vave;
    case 6:
        return UPatientAttributeDef::PA;
    default:
        return UPatientAttributeDef::AnyLabels;
    }
}

void UExamTableView::ChooseExam(int examIndex)
{
    const UPatientAttributeDef::Labels mask = ChooseMask();
    UPatientArchives* archive = UExamHostArchive::Get();
    UPatientSeriesInfo series;
    if (archive != nullptr && archive->GetPatientSeriesInfo(examIndex, series) && mask != -1 && mask != -25 &&
        (series.m_nLabels & mask) == 0)
        return;

    m_nCurrentExam = examIndex;
    m_nCheckedImages = 0;
    m_vecImages.clear();
    UExamFileFilter filter(examIndex);
    filter.SetLabelMask(mask);
    std::vector<UFileInfoPair> files;
    UPatientFileQueryWrapper(archive).GetExamFilePathList(filter, files);

    for (int i = 0; i < static_cast<int>(files.size()); ++i)
    {
        const UFileInfoPair& file = files[static_cast<size_t>(i)];
        UExamTableItemFileInfo entry;
        entry.nExamId = examIndex;
        entry.nFileIndex = i;
        entry.strPath = QString::fromLocal8Bit(file.m_strFullPath.c_str());
        entry.strThumbnail = GetThumbnailPath(file);
        entry.bChecked = false;
        entry.bViewOnly = m_nFuncMode == 0;
        entry.nOpenType = IsVaveFile(entry.strPath) ? 1 : (IsPAFile(entry.strPath) ? 6 : 0);
        entry.nFileLevel = 0;

        const QSettings info(BasicInfoPath(entry.strPath), QSettings::IniFormat);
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
            if (archive != nullptr)
                archive->UpdateExamFileParam(examIndex, &value, 1, &condition);
        }
        if (info.contains("BasicInfo/FrameNum") && info.value("BasicInfo/FrameNum").toInt() > 1)
            entry.bClip = true;
        else
            entry.bClip = info.value("BasicInfo/FilePropertye").toString() == "JointVAVE";

        emit sigAddImg(&entry);
        m_vecImages.push_back(entry);
        if (m_nFuncMode == 2)
        {
            for (const UExamTableItemFileInfo& chosen : m_vecFollowUpSelection)
                if (chosen.strPath == entry.strPath)
                    emit sigSetChecked(i, true);
        }
    }
}

QString UExamTableView::GetThumbnailPath(const UFileInfoPair& file) const
{
    const QString path = QString::fromLocal8Bit(file.m_strFullPath.c_str());
    const FILE_TYPE type = UFileNameProvider::GetFileType(file.m_strFullPath.c_str());
    if (type == FILE_TYPE_DCM || type == FILE_TYPE_CER || type == FILE_TYPE_SRCER || type == FILE_TYPE_PAR ||
        path.endsWith(".VAVE"))
        return CompanionFolder(path) + "/" +
               QString::fromLocal8Bit(UPatientArchiveInfo::GetInstance()->GetExamFileThumbnailName(file).c_str());
    return path;
}

void UExamTableView::slotUpdateUI()
{
    const int row = currentRow();
    RefreshExamList();
    onExamChoosed(item(row, ColIndex));
}

// ---- New files ----------------------------------------------------------------------------

bool UExamTableView::FindExamRecord(int seriesIndex, UExamNodeData& record)
{
    if (m_pQuery == nullptr)
        m_pQuery = new UPatientInfoQueryWrapper(UExamHostArchive::Get());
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
            if (m_nCurrentExam == info->m_nSeriesIndex)
            {
                emit sigClearImg();
                m_nJointCounter = 0;
                ChooseExam(m_nCurrentExam);
            }
            if (m_nFuncMode != 0)
                FilterRowsByPatient();
        }
    }
    if (b_delete_info)
        delete info;
}

void UExamTableView::slotHasNewExamFromDcm(UExamFilesInfo info)
{
    const QString text = "Received one dcm:\n" + QString::fromLocal8Bit(info.m_strFileName.c_str());
    slotHasNewExam(&info, false);
    const QWidget* top = window();
    auto* bubble = new UBubbleTipWidget(nullptr, QPoint(top->width(), top->height()), kBubbleHoldMs);
    bubble->ShowTip(text);
}

void UExamTableView::HandleZufMessage(int msgId, unsigned short, long long lParam)
{
    if (msgId != kMsgFileReceived)
        return;
    char* path = reinterpret_cast<char*>(static_cast<std::intptr_t>(lParam));
    if (path != nullptr)
    {
        if (!m_pArchiveThread->isRunning())
            m_pArchiveThread->start(QThread::InheritPriority);
        m_pArchiveThread->AddDcmPath(path);
    }
    ReleaseStrArr(path);
}
