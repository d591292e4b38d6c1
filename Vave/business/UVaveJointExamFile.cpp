/*
 * Saves a joint examination in a fixed order of steps that share the source paths, the folder and
 * the base name. Sorting comes first because the copying step takes the thumbnail and region
 * description from the first path. The folder step then sets the folder and base name which the
 * copying and record steps use. The filled record goes to the archive only if the joint file
 * opened and an archive was given.
 */
#include "UVaveJointExamFile.h"

#include "UBmpFile.h"
#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UFile.h"
#include "UJpgFile.h"
#include "UPathTool.h"
#include "UPatientArchiveInfo.h"
#include "UPatientArchives.h"
#include "UPatientAttributeDef.h"
#include "UPatientFileQueryWrapper.h"
#include "USysTimer.h"
#include "UVaveExamDataMng.h"
#include "VaveRgbFrameGeometry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace
{
QString JoinPath(const QString& folder, const std::string& name)
{
    return QString::fromStdString(JoinVavePath(folder.toStdString(), name));
}

QString WithoutExtension(const QString& path)
{
    std::string out;
    UPathTool::ParseFileName(path.toStdString(), out);
    return QString::fromStdString(out);
}
} // namespace

UVaveJointExamFile::UVaveJointExamFile(UVaveExamDataMng& manager, UPatientArchives* archive,
                                       const UExamNodeData& node, const QString& resultName)
    : m_Manager(manager), m_pArchive(archive), m_ExamNode(node), m_strJointFilePath(manager.GetExamPath()),
      m_strResultName(resultName)
{
    // The paths are copied here, so sorting reorders this object's list and leaves the manager's
    // alone.
    for (const std::string& path : manager.GetDcmFileList())
        m_SourcePaths.push_back(QString::fromStdString(path));
}

void UVaveJointExamFile::Save(UExamFilesInfo& record)
{
    SortByArchiveOrder();
    PrepareFolder();
    // Resets the caller's record, so no earlier value survives in a field that FillExamFilesInfo
    // does not set.
    record = UExamFilesInfo();
    CopyExamFiles();
    if (FillExamFilesInfo(record) && m_pArchive)
        m_pArchive->SaveExamFile(record);
}

void UVaveJointExamFile::SortByArchiveOrder()
{
    if (m_SourcePaths.size() < 2 || !m_pArchive)
        return;
    // Every path keeps a key; a path without a record sorts last, and the
    // times compare as numbers.
    struct Key
    {
        bool known;
        int64_t time;
    };
    std::vector<Key> keys;
    for (const QString& path : m_SourcePaths)
    {
        UExamFilesInfo found;
        const bool known = FindSourceRecord(path, found);
        // Time 0 is only a filler for an unknown path; the flag has to be compared first, or 0
        // would sort ahead of real times.
        keys.push_back({known, known ? found.m_nCreationDateTime : 0});
    }
    // Sorts positions instead of paths, so the keys stay put and the comparison can look them up
    // by original index.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        if (keys[a].known != keys[b].known)
            return keys[a].known;
        // Two unknown paths compare equal, and the stable sort keeps their given order. Times 30,
        // unknown, 10 give the order 2, 0, 1: the path with 10, then 30, then the unknown one.
        return keys[a].known && keys[a].time < keys[b].time;
    });
    QVector<QString> sorted;
    for (int i : order)
        sorted.push_back(m_SourcePaths[i]);
    m_SourcePaths = std::move(sorted);
}

void UVaveJointExamFile::PrepareFolder()
{
    QFile joint(m_strJointFilePath);
    // Opening for reading and writing creates the file if it is absent and does not truncate one
    // that exists.
    if (joint.open(QIODevice::ReadWrite))
        joint.close();
    m_strResultFolder = WithoutExtension(m_strJointFilePath);
    std::string base;
    UPathTool::GetLastItemFromPath(m_strResultFolder.toStdString(), base);
    m_strBaseName = QString::fromStdString(base);
    // mkdir makes only the last folder of the path, so the joint file's own folder must already
    // exist.
    if (!m_strResultFolder.isEmpty() && !QDir(m_strResultFolder).exists())
        QDir().mkdir(m_strResultFolder);
}

void UVaveJointExamFile::CopyExamFiles()
{
    const UPatientArchiveInfo* names = UPatientArchiveInfo::GetInstance();
    if (!m_SourcePaths.isEmpty())
    {
        const QString source = WithoutExtension(m_SourcePaths.front());
        const std::string thumbnail = names->GetExamFileNameForThumbnail();
        const QString jpeg = JoinPath(source, thumbnail);
        if (QFile::exists(jpeg))
        {
            // QFile::copy does not overwrite: a file already in the result folder under that name
            // stays as it is.
            QFile::copy(jpeg, JoinPath(m_strResultFolder, thumbnail));
        }
        else
        {
            // Without a ready thumbnail, the source's bitmap is converted and stored under the
            // same thumbnail name. If the bitmap does not load either, nothing is written and the
            // save goes on.
            UBmpFile bitmap;
            if (bitmap.Load(JoinPath(source, "0.bmp").toStdString().c_str()))
            {
                UJpgFile out;
                out.Save(JoinPath(m_strResultFolder, thumbnail).toStdString().c_str(), *bitmap.GetDIB());
            }
        }
        const std::string regions = names->GetExamFileNameForDcmRegionPara();
        QFile::copy(JoinPath(source, regions), JoinPath(m_strResultFolder, regions));
    }

    QSettings info(JoinPath(m_strResultFolder, names->GetExamFileNameForDcmBasicInfo()), QSettings::IniFormat);
    info.setValue("BasicInfo/FilePropertye", "JointVAVE");
    info.setValue("VAVE/SrcDcmFile", QStringList(m_SourcePaths.begin(), m_SourcePaths.end()));
    info.setValue("SaveInfo/SaveIndex", 1);
    // Writes the settings to disk now instead of waiting for the object's destruction.
    info.sync();
    // The manager gets the same index as the file just written; change both together.
    m_Manager.SetSaveIndex(1);
}

bool UVaveJointExamFile::FindSourceRecord(const QString& path, UExamFilesInfo& record) const
{
    // The null test must stay first, since the query wrapper is built on the archive pointer. The
    // search is made within the node's series, by full path.
    return m_pArchive != nullptr &&
           UPatientFileQueryWrapper(m_pArchive)
               .GetExamFileInfoByFullPath(m_ExamNode.m_nSeriesIndex, path.toStdString().c_str(), record);
}

bool UVaveJointExamFile::FillExamFilesInfo(UExamFilesInfo& record)
{
    record.m_nPatientIndex = m_ExamNode.m_nPatientIndex;
    record.m_nStudyIndex = m_ExamNode.m_nStudyIndex;
    record.m_nSeriesIndex = m_ExamNode.m_nSeriesIndex;
    // The launcher lists a function's files by their labels: the joint file
    // is listed, and found, where its sources are.
    record.m_nLabels = 0;
    for (const QString& path : m_SourcePaths)
    {
        UExamFilesInfo source;
        // A source without a record adds no label; if none is found, the joint record's labels
        // stay 0.
        if (FindSourceRecord(path, source))
            UPatientAttributeDef::addLabel(record.m_nLabels, source.m_nLabels);
    }
    record.m_nFileType = 17;
    record.m_nInstanceNumber = 0;
    record.m_CreationDateTime = USysTimer::CurrentDateTime();
    record.m_nCreationDateTime = 0;
    // Runs after the creation time is set. SortByArchiveOrder compares the integer time of archive
    // records, so the number matters as well as the date.
    record.ConvertTimeToInt();
    // The joint file's side folder is its result folder; it shows by the
    // same name.
    record.m_strFolderName = m_strBaseName.toStdString();
    record.m_strCustomName = m_strBaseName.toStdString();
    record.m_strResultName = m_strResultName.toStdString();
    std::string name;
    UPathTool::GetLastItemFromPath(m_strJointFilePath.toStdString(), name);
    // Only the file name is upper-cased; the folder and custom names above keep their case.
    record.m_strFileName = QString::fromStdString(name).toUpper().toStdString();
    record.m_strImageType.clear();
    record.m_nStatus = 2;

    UFile file;
    // Opened last, just to read the size. On failure the other fields are already filled, but
    // false makes Save skip the archive.
    if (!file.Open(m_strJointFilePath.toStdString().c_str(), 0))
        return false;
    record.m_nFileSize = file.GetLength();
    file.Close();
    return true;
}
