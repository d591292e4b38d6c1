#pragma once

#include "GaugeworkExport.h"

#include <string>
#include <vector>

// The files of one measurement preset transfer beside its two databases.
//
// A transfer renames nodes and report templates in its source and brings an
// incoming file up to the service's tables; it does that in a private copy
// of the source (made by CopySource in a temporary folder of its own), so the
// file it reads from - the working presets, a user's export folder, the
// factory presets - never changes.
//
// The destination's report template folder is built anew beside the folder
// it replaces (StageReports) and put in its place in one rename (Publish)
// only once the database part has succeeded; Withdraw puts the old folder
// back when the commit that follows fails. The user anatomy images a
// transfer brings are noted (AddImages) and copied only after the commit
// (CopyImages). Whatever the object made is removed when it goes.
class GAUGEWORK_EXPORT UMeasPresetTransferFiles
{
public:
    UMeasPresetTransferFiles(std::string str_src_db, std::string str_dst_db);
    ~UMeasPresetTransferFiles();
    UMeasPresetTransferFiles(const UMeasPresetTransferFiles&) = delete;
    UMeasPresetTransferFiles& operator=(const UMeasPresetTransferFiles&) = delete;

    // Copies the source database (through SQLite's backup, so a journal is
    // taken into account) and, when asked, its report template folder into
    // a new temporary folder below the work folder. False, with nothing
    // made, when the source file is missing or cannot be copied.
    bool CopySource(const std::string& str_work_folder, bool b_with_reports);
    // The database the transfer reads and changes: the copy once made.
    const std::string& SourceFile() const { return m_strWorkDb.empty() ? m_strSrcDb : m_strWorkDb; }
    const std::string& OriginalSource() const { return m_strSrcDb; }
    const std::string& DestinationFile() const { return m_strDstDb; }
    // The report template folder of SourceFile.
    std::string SourceReports() const;

    // Makes the folder that will replace the destination's report template
    // folder, beside it, as a copy of the given folder (the destination's
    // own for a merge, the source's for a replacement); empty when that
    // folder is missing or the text is empty. False when it cannot be made.
    bool StageReports(const std::string& str_from_folder);
    // The staged folder, with a trailing separator; empty before staging.
    std::string StagedReports() const { return m_strStaged.empty() ? std::string() : m_strStaged + "/"; }

    // Puts the staged folder in the place of the destination's report
    // template folder (the old folder is kept aside until the object goes).
    // Without a staged folder, or with an empty one while the destination
    // has no folder, nothing changes. False, nothing changed, when the
    // rename fails.
    bool Publish();
    // Undoes Publish; false when there was nothing to undo or it failed.
    bool Withdraw();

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
    std::string m_strWorkFolder; // the temporary folder of the copy
    std::string m_strWorkDb;
    std::string m_strTarget;     // the destination report folder, no separator
    std::string m_strStaged;     // the staged folder, no separator
    enum class Published
    {
        NO,
        EXCHANGED, // the old folder now lies at the staged path
        RENAMED,   // there was no old folder
        NOTHING,   // nothing needed to move
    } m_ePublished = Published::NO;
    std::vector<std::string> m_vecImages; // file names below "User Defined"
};
