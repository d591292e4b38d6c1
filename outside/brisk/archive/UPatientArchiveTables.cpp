#include "UPatientArchiveTables.h"

#include "USimplePersistTree.h"

#include <iterator>


const UArchiveRowMap<UPatientBasicInfo>& UPatientArchiveTables::Patients()
{
    using R = UPatientBasicInfo;
    static const UArchiveRowMap<R> map("PatientTable", {
                                                           {s_szPatientIndex, &R::m_nPatientIndex},
                                                           {s_szPatientID, &R::m_strPatientID},
                                                           {"TAG_OtherPatientID", &R::m_strOtherPatientID},
                                                           {"TAG_Name", &R::m_strName},
                                                           {"TAG_FirstName", &R::m_strFirstName},
                                                           {"TAG_LastName", &R::m_strLastName},
                                                           {"TAG_Gender", &R::m_nGender},
                                                           {"TAG_Birthday", &R::m_nBirthday},
                                                       });
    return map;
}

const UArchiveRowMap<UPatientExamInfo>& UPatientArchiveTables::Studies()
{
    using R = UPatientExamInfo;
    static const UArchiveRowMap<R> map("StudyTable", {
                                                         {s_szStudyIndex, &R::m_nStudyIndex},
                                                         {s_szPatientIndex, &R::m_nPatientIndex},
                                                         {s_szStudyUID, &R::m_strStudyUID},
                                                         {"TAG_StudyDescription", &R::m_strStudyDescription},
                                                         {"TAG_AccessionNumber", &R::m_strAccessionNumber},
                                                         {"TAG_AppRegion", &R::m_strAppRegion},
                                                         {"TAG_StudyDateTime", &R::m_nStudyDateTime},
                                                         {"TAG_Age", &R::m_nAge},
                                                         {"TAG_AgeUnit", &R::m_nAgeUnit},
                                                         {"TAG_Height", &R::m_fHeight},
                                                         {"TAG_HeightUnit", &R::m_nHeightUnit},
                                                         {"TAG_Weight", &R::m_fWeight},
                                                         {"TAG_WeightUnit", &R::m_nWeightUnit},
                                                     });
    return map;
}

const UArchiveRowMap<UPatientSeriesInfo>& UPatientArchiveTables::Series()
{
    using R = UPatientSeriesInfo;
    static const UArchiveRowMap<R> map("SeriesTable", {
                                                          {s_szSeriesIndex, &R::m_nSeriesIndex},
                                                          {s_szStudyIndex, &R::m_nStudyIndex},
                                                          {s_szPatientIndex, &R::m_nPatientIndex},
                                                          {s_szSeriesUID, &R::m_strSeriesUID},
                                                          {"TAG_SeriesID", &R::m_strSeriesID},
                                                          {"TAG_SeriesNumber", &R::m_strSeriesNumber},
                                                          {"TAG_SeriesDescription", &R::m_strSeriesDescription},
                                                          {"TAG_Modality", &R::m_strModality},
                                                          {"TAG_CharCode", &R::m_strCharCode},
                                                          {"TAG_Comments", &R::m_strComments},
                                                          {"TAG_BodyPart", &R::m_strBodyPart},
                                                          {"TAG_ExamType", &R::m_nExamType},
                                                          {"TAG_SeriesDateTime", &R::m_nSeriesDateTime},
                                                          {"TAG_Labels", &R::m_nLabels},
                                                      });
    return map;
}

const UArchiveRowMap<UExamFilesInfo>& UPatientArchiveTables::ExamFiles()
{
    using R = UExamFilesInfo;
    static const UArchiveRowMap<R> map("ExamFilesTable", {
                                                             {s_szExamFileIndex, &R::m_nExamFileIndex},
                                                             {s_szSeriesIndex, &R::m_nSeriesIndex},
                                                             {s_szStudyIndex, &R::m_nStudyIndex},
                                                             {s_szPatientIndex, &R::m_nPatientIndex},
                                                             {"TAG_FolderName", &R::m_strFolderName},
                                                             {s_szFileName, &R::m_strFileName},
                                                             {"TAG_CustomFileName", &R::m_strCustomName},
                                                             {"TAG_ImageType", &R::m_strImageType},
                                                             {"TAG_FileType", &R::m_nFileType},
                                                             {"TAG_InstanceNumber", &R::m_nInstanceNumber},
                                                             {"TAG_Status", &R::m_nStatus},
                                                             {"TAG_FileSize", &R::m_nFileSize},
                                                             {"TAG_CreationDateTime", &R::m_nCreationDateTime},
                                                             {"TAG_Labels", &R::m_nLabels},
                                                             {s_szResultName, &R::m_strResultName},
                                                         });
    return map;
}

const UArchiveRowMap<UPatientLevelFileInfo>& UPatientArchiveTables::PatientLevelFiles()
{
    using R = UPatientLevelFileInfo;
    static const UArchiveRowMap<R> map("PatientLevelFilesTable", {
                                                                     {s_szPatientLevelFileIndex, &R::m_nFileIndex},
                                                                     {s_szPatientIndex, &R::m_nPatientIndex},
                                                                     {"TAG_FileID", &R::m_strFileID},
                                                                     {s_szFileName, &R::m_strFileName},
                                                                     {"TAG_CustomFileName", &R::m_strCustomName},
                                                                     {s_szFileKind, &R::m_nFileKind},
                                                                     {"TAG_Status", &R::m_nStatus},
                                                                     {"TAG_FileSize", &R::m_nFileSize},
                                                                     {"TAG_CreationDateTime", &R::m_nCreationDateTime},
                                                                 });
    return map;
}

const char* const* UPatientArchiveTables::Version2IndexStatements(std::int32_t& count)
{
    static const char* const statements[] = {
        "CREATE UNIQUE INDEX IF NOT EXISTS PatientLevelFilesTable_Name ON "
        "PatientLevelFilesTable(TAG_PatientIndex, TAG_FileName);",
    };
    count = static_cast<std::int32_t>(std::size(statements));
    return statements;
}

const char* const* UPatientArchiveTables::UniqueIndexStatements(std::int32_t& count)
{
    // Constant texts of the schema; no value ever enters them.
    static const char* const statements[] = {
        "CREATE UNIQUE INDEX IF NOT EXISTS PatientTable_ID ON PatientTable(TAG_PatientID);",
        "CREATE UNIQUE INDEX IF NOT EXISTS StudyTable_UID ON StudyTable(TAG_PatientIndex, TAG_StudyUID);",
        "CREATE UNIQUE INDEX IF NOT EXISTS SeriesTable_UID ON SeriesTable(TAG_StudyIndex, TAG_SeriesUID);",
        "CREATE UNIQUE INDEX IF NOT EXISTS ExamFilesTable_Name ON ExamFilesTable(TAG_SeriesIndex, TAG_FileName);",
        "CREATE INDEX IF NOT EXISTS SeriesTable_Patient ON SeriesTable(TAG_PatientIndex);",
    };
    count = static_cast<std::int32_t>(std::size(statements));
    return statements;
}

namespace {
// The five columns of a simple persisted tree, as its rows are written.
const UTableFieldDef* ExtraColumns()
{
    static const UTableFieldDef columns[] = {
        {USimplePersistTree::s_szTreeID, DB_INT, false, 0, nullptr, 0.0f, false, false},
        {USimplePersistTree::s_szUID, DB_INT, false, 0, nullptr, 0.0f, false, false},
        {USimplePersistTree::s_szParentUID, DB_INT, false, 0, nullptr, 0.0f, false, false},
        {USimplePersistTree::s_szTag, DB_INT64, false, 0, nullptr, 0.0f, false, false},
        {USimplePersistTree::s_szValue, DB_STRING, false, 0, nullptr, 0.0f, false, false},
    };
    return columns;
}

UTableDef ExtraTable(const char* name)
{
    UTableDef table{};
    table.szTableFullName = name;
    table.pTableFieldDef = ExtraColumns();
    table.nFieldNum = 5;
    return table;
}
} // namespace

const UTableDef* UPatientArchiveTables::StudyExtraTable()
{
    static const UTableDef table = ExtraTable("StudyExtraTable");
    return &table;
}

const UTableDef* UPatientArchiveTables::SeriesExtraTable()
{
    static const UTableDef table = ExtraTable("SeriesExtraTable");
    return &table;
}
