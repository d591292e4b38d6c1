#pragma once

#include "UExamNodeData.h"

#include <QString>
#include <QVector>

#include <cstdint>

class UExamFilesInfo;
class UPatientArchives;
class UVaveExamDataMng;

// The record of several DICOM files analysed together: the joint file (the
// manager's exam path, left empty), its result folder beside it with the
// first file's thumbnail, its region description and a BasicInfo.txt naming
// the files, and the file's record in the patient archive, with the labels
// of the files the archive holds. Lives for one save.
class UVaveJointExamFile
{
public:
    UVaveJointExamFile(UVaveExamDataMng& manager, UPatientArchives* archive, const UExamNodeData& node,
                       const QString& resultName);

    // Builds the folder and the record; saves the record in the archive when
    // the joint file could be read and there is an archive.
    void Save(UExamFilesInfo& record);

    // The source paths by their archive time, earliest first; a path the
    // archive does not know goes last, in the given order.
    void SortByArchiveOrder();
    void PrepareFolder();
    void CopyExamFiles();
    bool FillExamFilesInfo(UExamFilesInfo& record);

    const QVector<QString>& GetSourcePaths() const { return m_SourcePaths; }
    const QString& GetResultFolder() const { return m_strResultFolder; }
    const QString& GetBaseName() const { return m_strBaseName; }

private:
    // The archive's record of a source path; false for a path the archive
    // does not hold in the exam.
    bool FindSourceRecord(const QString& path, UExamFilesInfo& record) const;

    UVaveExamDataMng& m_Manager;
    UPatientArchives* m_pArchive;
    QVector<QString> m_SourcePaths;
    UExamNodeData m_ExamNode;
    QString m_strResultFolder;
    QString m_strBaseName;
    QString m_strJointFilePath;
    QString m_strResultName;
};
