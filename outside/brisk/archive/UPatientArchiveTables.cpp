/*
 * Defines the archive's database schema in one place. Five row maps tie the columns of a table to
 * the members of a record class, and three plain table definitions describe the extra-value trees
 * and the pending removals. Separate methods supply the SQL for added columns and for indexes;
 * nothing here runs a statement. The maps and definitions are function-local statics, built on the
 * first call and shared by later callers, so the returned references and pointers stay valid while
 * the program runs and are not the caller's to free.
 */
#include "UPatientArchiveTables.h"

#include "USimplePersistTree.h"

#include <iterator>


// One row per patient. TAG_Birthday holds the packed number that
// UDcmPatInfoConvert::ConvertBasicInfo computes, with 0 for no usable date. ConvertBasicInfo does
// not set m_nVetSpecies, so that column gets whatever the record already held.
const UArchiveRowMap<UPatientBasicInfo>& UPatientArchiveTables::Patients()
{
    using R = UPatientBasicInfo;
    // Each entry pairs a column name with a pointer to the member that holds its value. The
    // compiler catches a renamed member but not a changed column text, which would no longer match
    // the tables in existing databases.
    static const UArchiveRowMap<R> map("PatientTable", {
                                                           {s_szPatientIndex, &R::m_nPatientIndex},
                                                           {s_szPatientID, &R::m_strPatientID},
                                                           {"TAG_OtherPatientID", &R::m_strOtherPatientID},
                                                           {"TAG_Name", &R::m_strName},
                                                           {"TAG_FirstName", &R::m_strFirstName},
                                                           {"TAG_LastName", &R::m_strLastName},
                                                           {"TAG_Gender", &R::m_nGender},
                                                           {"TAG_Birthday", &R::m_nBirthday},
                                                           {"TAG_MiddleName", &R::m_strMiddleName, 3},
                                                           {"TAG_VetSpecies", &R::m_nVetSpecies, 3},
                                                       });
    return map;
}

// One row per study, tied to its patient by the patient index. Measured values such as height,
// weight and blood pressure lie beside a column for their unit, so a value and its unit have to be
// written and read together: a height of 1.8 says nothing without TAG_HeightUnit.
const UArchiveRowMap<UPatientExamInfo>& UPatientArchiveTables::Studies()
{
    using R = UPatientExamInfo;
    // ConvertStudyInfo fills only some of these members. The application region, the indications,
    // the blood pressures and the pregnancy values, among others, have to come from elsewhere or
    // keep what the record held. TAG_StudyDateTime is bound to the number and not to the
    // UDateTime, so the number must be up to date before a write.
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
                                                         {"TAG_ReferringPhysician", &R::m_strReferringPhysician, 3},
                                                         {"TAG_PrimaryIndications", &R::m_strPrimaryIndications, 3},
                                                         {"TAG_SecondaryIndications", &R::m_strSecondaryIndications, 3},
                                                         {"TAG_CPT4Code", &R::m_strCPT4Code, 3},
                                                         {"TAG_CPT4Description", &R::m_strCPT4Description, 3},
                                                         {"TAG_Spare1", &R::m_strSpare1, 3},
                                                         {"TAG_Spare2", &R::m_strSpare2, 3},
                                                         {"TAG_Spare3", &R::m_strSpare3, 3},
                                                         {"TAG_Spare4", &R::m_strSpare4, 3},
                                                         {"TAG_BPHigh", &R::m_nBPHigh, 3},
                                                         {"TAG_BPHighUnit", &R::m_nBPHighUnit, 3},
                                                         {"TAG_BPLow", &R::m_nBPLow, 3},
                                                         {"TAG_BPLowUnit", &R::m_nBPLowUnit, 3},
                                                         {"TAG_BPLHigh", &R::m_nBPLHigh, 3},
                                                         {"TAG_BPLHighUnit", &R::m_nBPLHighUnit, 3},
                                                         {"TAG_BPLLow", &R::m_nBPLLow, 3},
                                                         {"TAG_BPLLowUnit", &R::m_nBPLLowUnit, 3},
                                                         {"TAG_BPRHigh", &R::m_nBPRHigh, 3},
                                                         {"TAG_BPRHighUnit", &R::m_nBPRHighUnit, 3},
                                                         {"TAG_BPRLow", &R::m_nBPRLow, 3},
                                                         {"TAG_BPRLowUnit", &R::m_nBPRLowUnit, 3},
                                                         {"TAG_HR", &R::m_nHR, 3},
                                                         {"TAG_HRUnit", &R::m_nHRUnit, 3},
                                                         {"TAG_RAP", &R::m_nRAP, 3},
                                                         {"TAG_RAPUnit", &R::m_nRAPUnit, 3},
                                                         {"TAG_PSA", &R::m_fPSA, 3},
                                                         {"TAG_PSAUnit", &R::m_nPSAUnit, 3},
                                                         {"TAG_PPSA", &R::m_fPPSA, 3},
                                                         {"TAG_PPSAUnit", &R::m_nPPSAUnit, 3},
                                                         {"TAG_BSAFormula", &R::m_nBSAFormula, 3},
                                                         {"TAG_Gestation", &R::m_nGestation, 3},
                                                         {"TAG_GAInputDate", &R::m_nGAInputDate, 3},
                                                         {"TAG_GAInputType", &R::m_nGAInputType, 3},
                                                         {"TAG_ReferenceGA", &R::m_nReferenceGA, 3},
                                                         {"TAG_GenLMPDate", &R::m_nGenLMPDate, 3},
                                                         {"TAG_Gravidity", &R::m_nGravidity, 3},
                                                         {"TAG_Parturition", &R::m_nParturition, 3},
                                                         {"TAG_Ectopic", &R::m_nEctopic, 3},
                                                         {"TAG_Abortion", &R::m_nAbortion, 3},
                                                     });
    return map;
}

// One row per series. It repeats the patient index although the study already leads to the
// patient, so the series of a patient can be found without going through StudyTable. The two owner
// indexes must therefore agree: the patient named here has to be the one that owns the study.
const UArchiveRowMap<UPatientSeriesInfo>& UPatientArchiveTables::Series()
{
    using R = UPatientSeriesInfo;
    // TAG_SeriesDateTime is bound to the number m_nSeriesDateTime, while ConvertSeriesInfo sets
    // only m_SeriesDateTime. The labels and the exam mode are not set by that conversion either.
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
                                                          {"TAG_Operator", &R::m_strOperator, 3},
                                                          {"TAG_ExamMode", &R::m_ExamMode, 3},
                                                      });
    return map;
}

// One row per stored file, carrying the indexes of its series, study and patient. These are the
// three indexes that a UExamFileFilter can narrow a listing by, so they have to name one
// consistent chain of owners.
const UArchiveRowMap<UExamFilesInfo>& UPatientArchiveTables::ExamFiles()
{
    using R = UExamFilesInfo;
    // The row keeps m_nCreationDateTime only. Call UExamFilesInfo::ConvertTimeToInt before writing
    // a record and ConvertIntToTime after reading one; otherwise the number or the UDateTime is
    // stale.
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

// Files that belong to a patient and not to one exam: the row has a patient index but no study or
// series index. Their names are kept unique per patient by the index in Version2IndexStatements.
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

// Gathers the column statements that four row maps give for the version, in the order patients,
// studies, series, exam files. The version is passed on unchanged, and the result is empty when no
// map has a statement for it. PatientLevelFiles is not asked, so a column added to that map later
// would also need an entry in this list.
std::vector<std::string> UPatientArchiveTables::AddedColumnStatements(std::int32_t version)
{
    std::vector<std::string> statements;
    // The elements of a braced list are const, so each table's statements are copied and not
    // moved. The lists are short, and the order within each one is kept.
    for (std::vector<std::string> table :
         {Patients().AddColumnStatements(version), Studies().AddColumnStatements(version),
          Series().AddColumnStatements(version), ExamFiles().AddColumnStatements(version)})
        statements.insert(statements.end(), table.begin(), table.end());
    return statements;
}

// Covers PatientLevelFilesTable, which UniqueIndexStatements leaves out, so a database with the
// full set of indexes needs both lists. The table must exist before the statement runs. With this
// index patient 7 can have only one file named "a.pdf", while patient 8 can have one of the same
// name.
const char* const* UPatientArchiveTables::Version2IndexStatements(std::int32_t& count)
{
    static const char* const statements[] = {
        "CREATE UNIQUE INDEX IF NOT EXISTS PatientLevelFilesTable_Name ON "
        "PatientLevelFilesTable(TAG_PatientIndex, TAG_FileName);",
    };
    // The count is taken from the array, here 1, so it follows when a statement is added. The
    // caller needs it because the returned pointer carries no length and the list has no null at
    // its end.
    count = static_cast<std::int32_t>(std::size(statements));
    return statements;
}

// These indexes make the database itself refuse duplicates. A patient ID is unique in the whole
// archive, a study UID within its patient, a series UID within its study and a file name within
// its series: "a.dcm" may lie in series 4 and in series 5, but not twice in series 4. The last
// index is not unique, since a patient may have many series; it serves lookups by patient. Column
// names are spelled out here, so they must match the texts used by the row maps.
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
    // IF NOT EXISTS lets the whole list run again on a database that already has some of these
    // indexes. A unique index cannot be created while its table holds duplicates, so such rows
    // would make that statement fail.
    count = static_cast<std::int32_t>(std::size(statements));
    return statements;
}

namespace {
// The five columns of a simple persisted tree, as its rows are written.
const UTableFieldDef* ExtraColumns()
{
    // Static because the table definitions keep only a pointer to this array. The column names
    // come from USimplePersistTree, so both extra tables follow the names that the tree class
    // uses. The tag is declared 64 bits wide, unlike the three identifiers before it, and the
    // value is text.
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
    // The braces zero the members that are not set below, so none of them holds a random value.
    UTableDef table{};
    table.szTableFullName = name;
    table.pTableFieldDef = ExtraColumns();
    // Must equal the number of entries in ExtraColumns, whose length is lost when it is returned
    // as a pointer. A larger number would make readers run past the array, and a smaller one would
    // hide the last columns.
    table.nFieldNum = 5;
    return table;
}
} // namespace

// Shares its column array with SeriesExtraTable, so a change to ExtraColumns alters both tables at
// once. The two differ only in name.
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

// A row names a file by patient, series and file name. No study index is needed, because a series
// index and a file name already pick out one row of ExamFilesTable under its unique index.
const UTableDef* UPatientArchiveTables::PendingRemovalTable()
{
    static const UTableFieldDef columns[] = {
        {s_szRemovalIndex, DB_INT, false, 0, nullptr, 0.0f, true, true},
        {s_szPatientIndex, DB_INT, false, 0, nullptr, 0.0f, false, false},
        {s_szSeriesIndex, DB_INT, false, 0, nullptr, 0.0f, false, false},
        {s_szFileName, DB_STRING, true, 0, "", 0.0f, false, false},
    };
    // The lambda needs no capture because columns is static, and that also keeps the stored
    // pointer valid after the return. The 4 has to change together with the entries above.
    static const UTableDef table = [] {
        UTableDef def{};
        def.szTableFullName = "PendingRemovalTable";
        def.pTableFieldDef = columns;
        def.nFieldNum = 4;
        return def;
    }();
    return &table;
}
