#pragma once

#include "GaugeworkExport.h"

#include <string>
#include <vector>

class UDBSession;

// The files of one measurement preset transfer beside its two databases.
//
// A transfer renames nodes and report templates in its source and brings an
// incoming file up to the service's tables; it does that in a private copy
// of the source (made by CopySource in a work folder of its own), so the
// file it reads from - the working presets, a user's export folder, the
// factory presets - never changes.
//
// A destination that is a file of its own (an export, a custom-data file) is
// built in the work folder (BuildDestination) and put in place whole, in one
// rename, only after the transfer committed (PlaceDestination): a transfer
// cut off anywhere leaves the old file whole.
//
// The destination's report template folder is built anew beside the folder
// it replaces (StageReports). A database and a folder cannot change in one
// step, so the commit records the exchange: RecordExchange marks the staged
// folder as the one the new rows belong to and adds a row naming it to the
// destination's transaction. After the commit Publish exchanges the folders
// in one rename and clears the record. A transfer cut off before the commit
// leaves the old rows and folder; one cut off after it leaves the new rows
// with the record, and FinishExchange, run before the database is next
// used, completes the exchange. FinishExchange and CopySource also remove
// what killed transfers left: staged and work folders that no running
// transfer holds. The user anatomy images a transfer brings are noted
// (AddImages) and copied only after the commit (CopyImages). Whatever the
// object made and still owns is removed when it goes.
class GAUGEWORK_EXPORT UMeasPresetTransferFiles
{
public:
    UMeasPresetTransferFiles(std::string str_src_db, std::string str_dst_db);
    ~UMeasPresetTransferFiles();
    UMeasPresetTransferFiles(const UMeasPresetTransferFiles&) = delete;
    UMeasPresetTransferFiles& operator=(const UMeasPresetTransferFiles&) = delete;

    // Completes an exchange of the database's report template folder that
    // a transfer committed but did not finish, then removes the staged
    // folders beside it that no running transfer holds. A missing database
    // is left missing. False when a recorded exchange cannot be completed
    // (it stays recorded for the next try).
    static bool FinishExchange(const std::string& str_db);
    // Removes the work folders below the folder that no running transfer
    // holds.
    static void RemoveDeadWork(const std::string& str_work_folder);

    // Copies the source database (through SQLite's backup, so a journal is
    // taken into account) and, when asked, its report template folder into
    // a new work folder below the given one, after removing dead ones there.
    // False, with nothing made, when the source file is missing or cannot be
    // copied.
    bool CopySource(const std::string& str_work_folder, bool b_with_reports);
    // The database the transfer reads and changes: the copy once made.
    const std::string& SourceFile() const { return m_strWorkDb.empty() ? m_strSrcDb : m_strWorkDb; }
    const std::string& OriginalSource() const { return m_strSrcDb; }
    const std::string& DestinationFile() const { return m_strDstDb; }
    // The report template folder of SourceFile.
    std::string SourceReports() const;

    // Starts the destination anew in the work folder (CopySource first):
    // an empty file, or a copy of the destination when asked and it exists.
    // The caller brings it up to the service's tables. False when the
    // destination's folder cannot be made or the copy fails.
    bool BuildDestination(bool b_from_existing);
    // The database the transfer writes: the one being built, else the
    // destination itself.
    const std::string& WrittenFile() const { return m_strBuildDb.empty() ? m_strDstDb : m_strBuildDb; }
    // Puts the built file in the destination's place whole (written beside
    // it, synced, renamed); true without a built file. False, the
    // destination as it was, when that fails.
    bool PlaceDestination();

    // Makes the folder that will replace the destination's report template
    // folder, beside it, as a copy of the given folder (the destination's
    // own for a merge, the source's for a replacement); empty when that
    // folder is missing or the text is empty. False when it cannot be made.
    bool StageReports(const std::string& str_from_folder);
    // The staged folder, with a trailing separator; empty before staging.
    std::string StagedReports() const { return m_strStaged.empty() ? std::string() : m_strStaged + "/"; }

    // In the destination's open transaction (schema "main" of the session):
    // syncs the staged folder, marks it and records that it is to replace
    // the destination's folder. Nothing is recorded when nothing needs to
    // move (no staged folder, or an empty one and no folder to replace).
    bool RecordExchange(UDBSession* p_session);
    // After the commit: puts the staged folder in the place of the
    // destination's folder in one rename (the two change places, or it
    // takes a free name), clears the record and removes the old folder.
    // False when the rename fails; the exchange then stays recorded.
    bool Publish();

    // Notes anatomy image names of the source ("User Defined" followed by
    // one separator and a plain file name; other names are bindings only,
    // and names reaching elsewhere are refused and logged).
    void AddImages(const std::vector<std::string>& vec_names);
    // Copies the noted images from the source's user anatomy image folder
    // (of the original source, not of the copy) into the destination's,
    // replacing files of the same name; a missing image is skipped. True
    // when every noted image was copied.
    bool CopyImages();

private:
    static std::string WithoutSeparator(const std::string& str_folder);
    void RemoveStaged();

    std::string m_strSrcDb;
    std::string m_strDstDb;
    std::string m_strWorkFolder; // the work folder of the copies
    int m_nWorkHold = -1;        // holds the work folder while the transfer runs
    std::string m_strWorkDb;
    std::string m_strBuildDb;
    std::string m_strTarget; // the destination report folder, no separator
    std::string m_strStaged; // the staged folder, no separator
    int m_nStagedHold = -1;
    bool m_bRecorded = false;
    // The exchange was committed but did not happen: the staged folder holds
    // the new templates and is left for FinishExchange.
    bool m_bKeepStaged = false;
    std::vector<std::string> m_vecImages; // file names below "User Defined"
};
