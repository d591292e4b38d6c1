#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UArchiveRowMap.h"
#include "UExamFilesInfo.h"
#include "UPatientBasicInfo.h"
#include "UPatientExamInfo.h"
#include "UPatientLevelFileInfo.h"
#include "UPatientSeriesInfo.h"

// The layout of the archive database: five tables, each keyed by its own
// index, the owners' indexes in the rows below them, and the identities
// that must stay unique kept so by unique indexes. The schema version is
// the file's user_version: later versions add tables and columns in place.
// Version 1 holds patients, studies, series and exam files; version 2 adds
// the patient-level files and the exam files' result name; version 3 the
// middle name and species of patients, what a study records of the visit
// (pressures, obstetric history, indications, physician, procedure codes)
// and the operator and exam mode of a series; version 4 the folders that
// committed deletions still have to remove; version 5 the files among them,
// and the rewrite of the database file that a deletion owes.
class UPatientArchiveTables {
public:
    static constexpr std::int32_t kSchemaVersion = 5;

    static const UArchiveRowMap<UPatientBasicInfo>& Patients();
    static const UArchiveRowMap<UPatientExamInfo>& Studies();
    static const UArchiveRowMap<UPatientSeriesInfo>& Series();
    static const UArchiveRowMap<UExamFilesInfo>& ExamFiles();
    static const UArchiveRowMap<UPatientLevelFileInfo>& PatientLevelFiles();

    // The extra values of studies and series (a simple persisted tree each,
    // whose tree id is the study or series index).
    static const UTableDef* StudyExtraTable();
    static const UTableDef* SeriesExtraTable();
    // One row per thing on disk whose rows a committed deletion removed: the
    // patient's folder (series index 0, no file name), one exam folder of
    // the patient (no file name), or one file of an exam folder with its
    // folder of side files (the file name, a plain name inside the exam
    // folder); and one row per deletion whose database file still has to
    // be rewritten (patient and series index 0, no file name), as the
    // engine leaves copies of what it deleted in the unused parts of its
    // pages. A row goes once its work is done, so a deletion cut off after
    // its commit is finished by the next open. Folders are named by
    // indexes only, never by a stored path.
    static const UTableDef* PendingRemovalTable();
    static constexpr const char* s_szRemovalIndex = "TAG_RemovalIndex";
    // Adds the file name to a version 4 table of pending removals.
    static constexpr const char* s_szAddRemovalFileName =
        "ALTER TABLE PendingRemovalTable ADD COLUMN TAG_FileName TEXT DEFAULT '';";

    // Column names the archive's own statements use.
    static constexpr const char* s_szPatientIndex = "TAG_PatientIndex";
    static constexpr const char* s_szPatientID = "TAG_PatientID";
    static constexpr const char* s_szStudyIndex = "TAG_StudyIndex";
    static constexpr const char* s_szStudyUID = "TAG_StudyUID";
    static constexpr const char* s_szSeriesIndex = "TAG_SeriesIndex";
    static constexpr const char* s_szSeriesUID = "TAG_SeriesUID";
    static constexpr const char* s_szExamFileIndex = "TAG_ExamFileIndex";
    static constexpr const char* s_szFileName = "TAG_FileName";
    static constexpr const char* s_szPatientLevelFileIndex = "TAG_PatientLevelFileIndex";
    static constexpr const char* s_szFileKind = "TAG_FileKind";
    static constexpr const char* s_szResultName = "TAG_ResultName";
    // Adds the column of the result name to a version 1 exam file table.
    static constexpr const char* s_szAddResultName =
        "ALTER TABLE ExamFilesTable ADD COLUMN TAG_ResultName TEXT DEFAULT '';";

    // The statements that add the columns of the version to the tables of
    // an older one (constant texts of the schema).
    static std::vector<std::string> AddedColumnStatements(std::int32_t version);

    // The statements that make the unique indexes (and the look-up indexes
    // they double as) of the first version; each may run again on an
    // existing database.
    static const char* const* UniqueIndexStatements(std::int32_t& count);
    // The same for the tables that version 2 adds.
    static const char* const* Version2IndexStatements(std::int32_t& count);
};
