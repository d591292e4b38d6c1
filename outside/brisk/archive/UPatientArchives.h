#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "BriskExport.h"
#include "UCallFailure.h"
#include "UExamFileFilter.h"
#include "UExamFilesInfo.h"
#include "UPatientBasicInfo.h"
#include "UPatientInfo.h"
#include "UPatientLevelFileInfo.h"

template <class Rec>
class UArchiveRowMap;

class UArchiveCondition;
class UArchiveRewriteThread;
enum class UArchiveRewriteOutcome : std::uint8_t;
class UExamNodeCollector;
class UExamNodeData;
class UPatientExamComboFilter;
class UPatientInfoOutputInterface;
class UQueryExpression;
class UDBPropertyExp;
class UDBRecordSet;
class UDBSession;
class UDBValuePair;
class UFileUtilProgressNotify;
class UInfoHandlerStrategy;
class UPatientInfoEx;

// The patient archive: patients, their studies, the series of a study and
// the files stored for a series, in one SQLite database file inside the
// patient database folder, and one exam folder per series below that folder.
//
// Several archive objects may work on one database at once, in one process
// or in several: each has its own connection, the file runs write-ahead
// logging and every write is one immediate transaction, so concurrent
// writers wait for each other (up to the busy timeout) instead of failing.
// They may open it at the same moment too, a new file or one in the rollback
// journal included: the switch to write-ahead logging waits for the others.
// One archive object may be shared by several threads: it serialises its
// calls.
//
// A UArchiveReadScope lets many reads share one snapshot of the database
// (see there).
//
// Exam folders are named from the archive's indexes only, never from a
// patient's texts or a UID: <folder>/Patient<patient index>/Exam<series index>.
//
// What a deletion removes leaves no file of the archive: the rows go in one
// transaction that also records what is to go from the disk and that the
// database file owes a rewrite; then the files and folders go, each record
// once its thing is gone; then a thread of the archive's own rewrites the
// database file (VACUUM) and empties its journal, as the engine keeps
// copies of deleted rows in the unused parts of its pages and in the
// journal. The rewrite starts once the deletions have settled and gives
// way to a deletion that comes while it runs, so the user waits for the
// deletion alone. A process that ends anywhere in between leaves the rest
// to the next open. A rewrite that another connection keeps from emptying
// the journal (a reader of an older state of the file) is owed once: it is
// not made while the reader stays, whatever deletions come, so the journal
// grows by what they write alone; it is tried again by the archive's thread
// a second later and then less often, at the next deletion, when the caller
// waits for it (FinishDeletions), at the close and at the next open.
class BRISK_EXPORT UPatientArchives {
public:
    // The name of the database file inside the patient database folder.
    static constexpr const char* s_szDBFileName = "PatientArchive.db";
    // The exam folder names (see above) start with these.
    static constexpr const char* s_szPatientFolderPrefix = "Patient";
    static constexpr const char* s_szExamFolderPrefix = "Exam";
    // How long a statement waits for another connection's write lock.
    static constexpr std::int32_t s_nBusyTimeoutMs = 30000;
    // How long emptying the journal after a deletion's rewrite waits for the
    // other connections to leave it (at most the statements' own wait):
    // while it waits, no connection can write.
    static constexpr std::int32_t s_nJournalWaitMs = 2000;
    // Every exam folder path fits a buffer of this many bytes (with its
    // terminating zero) for any index; a longer database folder is refused.
    static constexpr std::int32_t s_nExamPathBufferSize = 256;

    // Column names callers may use in the value pairs and conditions of
    // UpdateExamFileParam (exam files) and UpdatePatientLevelFilesParam
    // (patient-level files).
    static constexpr const char* s_szCustomExamFileName = "TAG_CustomFileName";
    static constexpr const char* s_szExamFiles = "TAG_FileName";
    static constexpr const char* s_szCustomFileName = "TAG_CustomFileName";
    static constexpr const char* s_szFileName = "TAG_FileName";
    // The table of exam files, for readers that query the database file
    // themselves (with s_szExamFiles as its file-name column), and the
    // series columns a series listing may be ordered by.
    static constexpr const char* s_szExamFilesTableName = "ExamFilesTable";
    static constexpr const char* s_szSeriesIndex = "TAG_SeriesIndex";
    static constexpr const char* s_szSeriesDateTime = "TAG_SeriesDateTime";

    // Opens (and with `create`, makes) the database in the folder. Check
    // IsOpen afterwards. Finishes what deletions of earlier sessions left.
    UPatientArchives(const char* db_folder, bool create, UInfoHandlerStrategy* strategy);
    // Waits for the rewrite after this archive's deletions, or tries it once
    // more when it is owed (another connection kept it from emptying the
    // journal).
    virtual ~UPatientArchives();

    UPatientArchives(const UPatientArchives&) = delete;
    UPatientArchives& operator=(const UPatientArchives&) = delete;

    bool IsOpen() const;
    // Why an archive that is not open could not be opened: the step that
    // failed, the path, the system's errno and, for the database engine's
    // refusal, its code and words ("unable to open database file", SQLite
    // 14, "Input/output error"). Empty for an open archive.
    const UCallFailure& OpenFailure() const { return m_OpenFailure; }
    // Opens the database file on the session as the archive opens each of
    // its connections (the one its calls use and its rewrite's): through
    // the page cipher's file system, with write-ahead logging, NORMAL
    // syncing, secure deletion, temporary data in memory and the
    // statements' wait for locks (s_nBusyTimeoutMs). False, logged, when
    // the file refuses one of them, or the system let the engine open it
    // for reading only (its open for writing refused: a descriptor short,
    // say), with `why`, when given, naming what refused the open when the
    // engine gave no words of its own.
    static bool OpenConnection(UDBSession& session, const std::string& db_file, UCallFailure* why = nullptr);
    // Tests that hold the database from another connection on purpose set
    // how long this archive's statements wait for it (s_nBusyTimeoutMs
    // otherwise); false when the archive is not open.
    bool SetBusyTimeoutForTesting(std::int32_t milliseconds);
    // The folder an archive opened over `db_folder` works in (GetDBFolder):
    // with "/" for each "\" and no "/" at its end.
    static std::string FolderAsUsed(const char* db_folder);
    const std::string& GetDBFolder() const { return m_strDBFolder; }
    const std::string& GetDBFilePath() const { return m_strDBFile; }

    // ---- Look-ups: an index above 0, or 0 when nothing matches -----------
    std::int32_t GetPatientIndexByID(const char* patient_id);
    std::int32_t GetStudyIndexByID(std::int32_t patient_index, const char* study_uid);
    std::int32_t GetSeriesIndexByID(std::int32_t study_index, const char* series_uid);

    // ---- Records -------------------------------------------------------------
    // The stored patients by ascending index; true also when there are none.
    bool GetPatientList(std::vector<std::int32_t>& patients);
    bool GetPatientBasicInfo(std::int32_t patient_index, UPatientBasicInfo& info);
    // The stored study of the index, with the index of its patient; false
    // (the record unchanged) for an unknown study.
    bool GetPatientStudyInfo(std::int32_t study_index, UPatientExamInfo& info);
    // The stored series of the index, with the indexes of its study and
    // patient; its label set joins the series' own labels with those of its
    // files. False (the record unchanged) for an unknown series.
    bool GetPatientSeriesInfo(std::int32_t series_index, UPatientSeriesInfo& info);
    // Stores a new patient (index 0 or less; it then takes the new index) or
    // rewrites the stored patient of the record's index. False for an empty
    // patient ID or one that another patient has.
    bool SaveBasicInfo(UPatientBasicInfo& info);
    // Stores the patient, the study and the series of the record in one
    // transaction: each one that the archive does not hold yet (patient by
    // ID, study by UID within the patient, series by UID within the study)
    // is added, one that it holds is left as stored. The record then names
    // the stored patient, study and series: it takes their indexes, and for
    // a patient that was stored already, the stored patient's texts. The
    // extended record's extra values are stored with a study or series that
    // is added. False, with nothing stored and the record unchanged, for an
    // empty patient ID, study UID or series UID, or when a step fails; `why`,
    // when given, then takes the database engine's words of what refused the
    // write ("database or disk is full"), empty when it gave none.
    bool SavePatientInfo(UPatientInfo& info, UPatientInfoEx* info_ex, UInfoHandlerStrategy* strategy,
                         std::string* why = nullptr);
    // The same, `why` taking the whole cause: the engine's code and words,
    // the errno its failing call of the system met, or for an archive that
    // is not open its OpenFailure.
    bool SavePatientInfo(UPatientInfo& info, UPatientInfoEx* info_ex, UInfoHandlerStrategy* strategy,
                         UCallFailure* why);

    // ---- Exam files ------------------------------------------------------------
    // The files the filter selects, in index order unless an order is given.
    bool GetExamFileInfoList(const UExamFileFilter& filter, std::vector<UExamFilesInfo>& files,
                             UDBPropertyExp* order = nullptr);
    // Stores a new file record (index 0 or less; it then takes the new index)
    // into the series of its series index, or rewrites the stored record of
    // its index. The owner indexes are taken from the series. False when the
    // series is not stored, when the series already holds a file of that
    // name, or when the write fails; `why` as for SavePatientInfo.
    bool SaveExamFile(UExamFilesInfo& info, std::string* why = nullptr);
    // The same with the whole cause (see SavePatientInfo); a refusal of the
    // archive's own (the series is gone, or holds a file of that name) says
    // so in its words.
    bool SaveExamFile(UExamFilesInfo& info, UCallFailure* why);
    // Commits are synced lazily: one that a process crash cannot lose may
    // still be lost with the power. This makes every commit of the archive so
    // far (of any connection) survive a power cut too, with one sync of the
    // write-ahead log; for a caller about to remove what only those commits
    // now name. False, with a log line, when the log cannot be synced.
    bool SyncCommitted(UCallFailure* why = nullptr);
    // A number that changes whenever another connection (of this process
    // or another program) has committed a change to the database since the
    // last call, and only then: the engine's data version of this
    // connection. For a reader that shows what the archive holds and keeps
    // it so without reading it all again. -1 when it cannot be read (the
    // archive is not open, or the engine refused the statement); inside a
    // UArchiveReadScope it stays that of the scope's snapshot.
    std::int64_t DataVersion();
    // The files of the exam that the filter's indexes name (the filter's file
    // name, when set, narrows them to that file, and its instance UID to the
    // files derived from that image), in index order unless an order is
    // given: otherwise the same listing as GetExamFileInfoList.
    bool GetExamImgFileList(const UExamFileFilter& filter, std::vector<UExamFilesInfo>& files,
                            UDBPropertyExp* order = nullptr);
    // The exam folder of a stored series; false (buffer emptied) for an
    // unknown series or a buffer too small.
    bool GetExamFullPath(std::int32_t series_index, char* buffer, std::int32_t buffer_size);
    // The folder of a stored patient (the parent of its exam folders); false
    // (buffer emptied) for an unknown patient or a buffer too small.
    bool GetPatientFullPath(std::int32_t patient_index, char* buffer, std::int32_t buffer_size);

    // Sets columns of the file records that belong to the owner (the exam
    // files of a series, or the patient-level files of a patient) and that
    // match the condition. The values are `count` pairs of column and value.
    // The condition may be null (every file of the owner) or terms of
    // UQueryExpression::EqualExp (text or integer values) joined by And;
    // every value, of the pairs and of the condition, reaches the database
    // as a bound parameter. False, nothing changed, for a column name that
    // is not one of the table's (the record's own index and its owners'
    // indexes are not writable), a condition of any other form, or a failed
    // statement; true also when no record matched.
    bool UpdateExamFileParam(std::int32_t series_index, const UDBValuePair* values, std::int32_t count,
                             UQueryExpression* condition);
    bool UpdatePatientLevelFilesParam(std::int32_t patient_index, const UDBValuePair* values, std::int32_t count,
                                      UQueryExpression* condition);

    // ---- Patient-level files ------------------------------------------------------
    // The follow-up files of the patient in the order they were stored.
    bool GetFollowUpFile(std::int32_t patient_index, std::vector<UPatientLevelFileInfo>& files);
    // Stores the record for the patient as a follow-up file: a new one (its
    // record number 0 or less; it then takes the new number) or the stored
    // one of its number. The patient index and kind are set from the call.
    // False for an unknown patient, an empty file name, or a file name that
    // another of the patient's files has.
    bool SaveFollowUpFile(std::int32_t patient_index, UPatientLevelFileInfo& info);
    // Deletes the patient's follow-up file record of that file name, or all
    // of them for a null name. The files themselves stay on disk. False when
    // a named file is not recorded or the statement fails.
    bool DeleteFollowUpFile(std::int32_t patient_index, const char* file_name);

    // ---- Queries ------------------------------------------------------------------------
    // Hands every exam that the filter matches to the collector, in its order,
    // at most `max_count` of them (all for a negative count). False when the
    // query fails (the collector may have heard of some exams).
    bool QueryPatInfoItems(const UPatientExamComboFilter& filter, UExamNodeCollector* collector,
                           std::int32_t max_count);
    // The same rows written one by one into the output's row buffer, in the
    // output's order (its order property; ascending series index when it
    // names none). False when the query fails, the output is null or has
    // no buffer.
    bool QueryPatInfoItems(const UPatientExamComboFilter& filter, UPatientInfoOutputInterface* output,
                           std::int32_t max_count);
    // The series indexes of every exam that the filter matches (every exam
    // for a null filter), by ascending series index unless an order of
    // series columns is given. False, the list unchanged, when the query
    // fails (an order naming a column that is no series column among them).
    bool QuerySeriesList(const UPatientExamComboFilter* filter, std::vector<std::int32_t>& series,
                         UDBPropertyExp* order = nullptr);

    // ---- Lists and deletion ------------------------------------------------------
    // The series of a patient in index order; true also when there are none.
    bool GetPatientSeriesList(std::int32_t patient_index, std::vector<std::int32_t>& series);
    // Deletes the series with its file records; a study left without series
    // goes with it, and a patient left without studies too. The rows go in
    // one transaction; then, with `delete_files`, the folders of what went.
    // False, with nothing deleted, for an unknown series.
    bool DeleteExam(std::int32_t series_index, bool delete_files);
    // The same for several series in one transaction: false, with nothing
    // deleted, when the list is empty or names an unknown series. The
    // progress object hears of each exam folder removed.
    bool DeleteExamList(const std::vector<std::int32_t>& series, bool delete_files,
                        UFileUtilProgressNotify* progress);

    // Deletes the records of the series' exam files named by their full
    // paths (the series' exam folder, "/", the stored file name) in one
    // transaction: false, with nothing deleted, when the list is empty or
    // names a file the series does not hold. With `delete_files` each file
    // then goes from the exam folder with its folder of side files (the
    // path without its last extension); the progress object hears of each.
    bool DeleteExamFile(std::int32_t series_index, const std::vector<std::string>& full_paths, bool delete_files,
                        UFileUtilProgressNotify* progress);

    // Waits until the rewrite of the database file after this archive's
    // deletions so far has run, starting it at once, or tries an owed one
    // again; true when no file of the archive holds what they removed, false
    // while another connection keeps the journal (the archive's thread, the
    // next deletion, the next call, the close or the next open tries again).
    // Inside a read scope it ends the scope's snapshot, as a write does.
    bool FinishDeletions();

    // The database answers the archive's own integrity check with "ok".
    bool IntegrityCheck();

private:
    friend class UPatientInfoQueryWrapper;
    friend class UArchiveReadScope;

    // The read scopes: the first one takes the archive's lock and opens the
    // read transaction that the reads share, the last one commits it and
    // gives the lock back.
    void BeginReadScope();
    void EndReadScope();
    // Ends the shared read transaction, if one is open, before a write:
    // the write then runs in its own transaction and is committed when it
    // returns, and the reads after it run each on their own, as outside a
    // scope.
    void EndHeldRead();

    // The exam rows that the filter matches, in the order of the clause
    // (constant text of code), at most `max_count` of them (all for a
    // negative count).
    bool QueryExamNodes(const UPatientExamComboFilter& filter, const char* order, std::int32_t max_count,
                        std::vector<UExamNodeData>& found);
    // The exam record of a stored series; false (the record unchanged) for
    // an unknown series.
    bool ReadExamNode(std::int32_t series_index, UExamNodeData& node);
    // The exam records of the stored ones of the series, in their order,
    // read by one statement; false (the list unchanged) when it fails.
    bool ReadExamNodes(const std::vector<std::int32_t>& series_indexes, std::vector<UExamNodeData>& nodes);
    // The exam records of the series QuerySeriesList(filter, order) lists,
    // in its order, read by one statement; false (the list unchanged) when
    // it fails.
    bool QueryExamRecords(const UPatientExamComboFilter* filter, UDBPropertyExp* order,
                          std::vector<UExamNodeData>& nodes);
    // What both run: `select` (the joined series, study and patient columns,
    // the series index third), the filter's query key and the order; each
    // row read into an item, then the items whose exam (index_of) the
    // filter's label mask refuses left out.
    template <typename Item, typename ReadRow, typename IndexOf>
    bool QueryInSeriesOrder(const char* select, const UPatientExamComboFilter* filter, UDBPropertyExp* order,
                            ReadRow read_row, IndexOf index_of, std::vector<Item>& found);
    // The label set of every stored exam: its series' labels joined with
    // those of its files.
    bool ReadExamLabels(std::map<std::int32_t, UPatientAttributeDef::Labels>& labels);

    // A unique identity: the row of `table` whose id column holds the id,
    // among the rows of one owner (no owner column: among all rows).
    struct UArchiveKey {
        const char* szTable;
        const char* szIndexColumn;
        const char* szOwnerColumn;
        const char* szIdColumn;
    };
    static const UArchiveKey& PatientByID();
    static const UArchiveKey& StudyByUID();
    static const UArchiveKey& SeriesByUID();
    static const UArchiveKey& ExamFileByName();
    static const UArchiveKey& PatientLevelFileByName();

    struct Owners {
        std::int32_t nPatientIndex = 0;
        std::int32_t nStudyIndex = 0;
    };

    bool OpenDatabase(bool create);
    bool CreateSchema();
    // Runs one statement with its bound parameters and hands each result
    // row to `row`; true when the engine reported no error.
    bool Run(const char* sql, const std::vector<UDBValuePair>& params,
             const std::function<void(UDBRecordSet*)>& row = nullptr);
    // The same on another connection; `error`, when given, takes the
    // engine's result code (0 when it reported no error).
    static bool RunOn(UDBSession* session, const char* sql, const std::vector<UDBValuePair>& params,
                      const std::function<void(UDBRecordSet*)>& row = nullptr, std::int32_t* error = nullptr);
    // Puts the session's database file into write-ahead logging (a file in
    // the rollback journal, a new one included, is switched), waiting at
    // most s_nBusyTimeoutMs for other connections' locks; false when the
    // file stays in another mode.
    static bool SwitchToWriteAheadLog(UDBSession& session, const std::string& db_file);
    // Runs a read of constant text the same way on a statement that this
    // archive's connection compiles once for the `purpose` (the address of
    // an object standing for the read: one text per purpose) and keeps:
    // `make_sql` gives the text only when it has to be compiled; the values
    // are bound anew at every run and the statement is reset afterwards, so
    // that no read stays open.
    bool RunKept(const void* purpose, const std::function<std::string()>& make_sql, const UDBValuePair* params,
                 std::int32_t count, const std::function<void(UDBRecordSet*)>& row);
    // Runs the steps inside one immediate transaction: committed when they
    // succeed, rolled back when any fails. `why`, when given, takes the
    // engine's words of the first error of a transaction that failed (at its
    // start, in a step's statement or at the commit), empty when it gave
    // none.
    bool InWriteTransaction(const std::function<bool()>& steps, std::string* why = nullptr);
    // The same with the whole cause (the engine's code and the errno as
    // well); nothing failed in it when the steps failed without an error of
    // the engine.
    bool InWriteTransaction(const std::function<bool()>& steps, UCallFailure* why);
    // Notes why the open failed.
    void OpenFailed(UCallFailure failure);
    // The cause of a call on an archive that is not open.
    UCallFailure NotOpen() const;
    // The first integer of the query's first row, or 0; with a purpose, on
    // the statement kept for it (RunKept).
    std::int32_t QueryIndex(const char* table, const char* field, UArchiveCondition& condition,
                            const void* purpose = nullptr);
    // The index of the identity, or 0.
    std::int32_t FindIndex(const UArchiveKey& key, std::int32_t owner, const std::string& id);
    template <class Rec, class Map>
    bool Insert(const Map& map, Rec& rec);
    template <class Rec, class Map>
    bool Update(const Map& map, const Rec& rec);
    template <class Rec, class Map>
    bool ReadOne(const Map& map, std::int32_t key, Rec& rec);
    // The stored record of the key, under the archive's lock; false (the
    // record unchanged) for a key of no row.
    template <class Rec, class Map>
    bool ReadStored(const Map& map, std::int32_t key, Rec& rec);
    bool FindSeriesOwners(std::int32_t series_index, Owners& owners);
    bool PatientExists(std::int32_t patient_index);
    // The update of UpdateExamFileParam and UpdatePatientLevelFilesParam over
    // the table of `map`, limited to the rows of the owner.
    template <class Rec>
    bool UpdateOwnedFiles(const UArchiveRowMap<Rec>& map, const char* owner_column, std::int32_t owner,
                          const UDBValuePair* values, std::int32_t count, UQueryExpression* condition);
    // Runs a delete or update with the condition's parameters; `changed`
    // takes the number of rows it changed.
    bool RunChange(const char* sql, UArchiveCondition& condition, std::int32_t& changed);
    // What a deletion removes from the disk, with its row among the pending
    // removals: the patient's folder (series index 0), one of its exam
    // folders, or a file of an exam folder with its folder of side files
    // (with the file's name).
    struct PendingRemoval {
        std::int32_t nPatientIndex = 0;
        std::int32_t nSeriesIndex = 0;
        std::string strFileName;
        std::int32_t nRow = 0;
    };
    // Deletes one series' rows, and those of the study and patient that it
    // leaves empty (the patient's patient-level files with it); appends the
    // folder that belonged to them.
    bool DeleteSeriesRows(std::int32_t series_index, std::vector<PendingRemoval>& removals);
    // Records the removal among the pending ones, inside the deletion's
    // transaction; the removal takes its row.
    bool RecordRemoval(PendingRemoval& removal);
    // Records, inside a deletion's transaction, that the database file owes
    // the rewrite that leaves no copy of the deleted rows in it.
    bool RecordRewrite();
    // Removes what each removal names and then its pending row; the
    // progress object hears of each one. One that does not go keeps its row
    // for the next open.
    void FinishRemovals(const std::vector<PendingRemoval>& removals, UFileUtilProgressNotify* progress);
    // Finishes the removals that deletions of earlier sessions committed but
    // did not get to, and starts the rewrites they owe.
    void FinishPendingRemovals();
    // The paths a removal takes away, in the order they go; none for a
    // removal whose file name is no plain name of the exam folder.
    std::vector<std::string> PathsOf(const PendingRemoval& removal) const;
    // The archive's rewrite thread, started on first use.
    UArchiveRewriteThread* RewriteThread();
    // Hands the rewrite that the recorded deletions owe to the rewrite
    // thread.
    void StartRewrite();
    // The rewrite on the rewrite thread's own connection: unless
    // `vacuumed`, the last deletion record a VACUUM covered, covers them all
    // (updated), the journal emptied and VACUUM; then the journal emptied
    // (each time waiting at most `wait_ms` for other connections to leave
    // it), then the records of the deletions it covered cleared. Clean when
    // the file is; Owed, with a log line unless the thread tries again by
    // itself, when something kept it from that (the records then stay);
    // GaveWay when the thread's hold stopped it.
    static UArchiveRewriteOutcome RewriteDatabase(UDBSession& session, const std::string& db_file,
                                                  std::int32_t wait_ms, UArchiveRewriteThread& thread,
                                                  std::int32_t& vacuumed);
    // The journal emptied for the rewrite, waiting at most `wait_ms` for
    // other connections to leave it, in short turns: Clean when it is
    // empty, GaveWay when the thread's hold came first, Owed (with a log
    // line, unless the thread tries again by itself) when another
    // connection stayed in it.
    static UArchiveRewriteOutcome EmptyJournalInTurns(UDBSession& session, const std::string& db_file,
                                                      std::int32_t wait_ms, UArchiveRewriteThread& thread);
    // The database file, and the journal files beside it, are the owner's
    // alone; with `create`, an absent database file is made so.
    bool MakeDatabaseOwnerOnly(bool create);
    bool SaveExtraValues(UPatientInfoEx* info_ex, bool study_added, bool series_added, const UPatientInfo& info);
    // Copies every commit in the journal (the -wal file) of the session's
    // database into the database file and cuts the journal to nothing.
    // Waits at most `wait_ms` for other connections to leave the journal,
    // then restores the session's wait for locks (`busy_ms`); `copied` and
    // `logged` take the pages copied and the pages the journal held. True
    // when the journal is empty.
    static bool EmptyJournal(UDBSession& session, std::int32_t wait_ms, std::int32_t busy_ms, std::int32_t& copied,
                             std::int32_t& logged);
    std::string PatientFolder(std::int32_t patient_index) const;
    std::string ExamFolder(std::int32_t patient_index, std::int32_t series_index) const;
    void ReportFailure(const char* what, UInfoHandlerStrategy* strategy);

    std::recursive_mutex m_Lock;
    // The statement ids of the kept reads by purpose.
    std::unordered_map<const void*, std::int32_t> m_mapKeptIds;
    // How many read scopes are open (under m_Lock), and whether their read
    // transaction is.
    std::int32_t m_nReadScopes = 0;
    bool m_bHeldRead = false;
    std::string m_strDBFolder;
    std::string m_strDBFile;
    UCallFailure m_OpenFailure;
    UInfoHandlerStrategy* m_pStrategy;
    std::unique_ptr<UDBSession> m_pSession;
    // Whether the database folder, which holds the log's name, was synced
    // since this connection made the log.
    bool m_bFolderSynced = false;
    // How long this connection's statements wait (s_nBusyTimeoutMs unless a
    // test set another); the rewrite thread reads it too.
    std::atomic<std::int32_t> m_nBusyTimeoutMs = s_nBusyTimeoutMs;
    // The rewrite thread's own connection (opened by OpenConnection on the
    // thread, used there only) and the thread, made on the first rewrite.
    std::unique_ptr<UDBSession> m_pRewriteSession;
    std::unique_ptr<UArchiveRewriteThread> m_pRewriteThread;
};
