#pragma once

#include "UFileUtilInquire.h"
#include "UFileUtilProgressNotify.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UString;
class UStringArray;

// File operations that touch more than one file: copying, moving and
// deleting files and folder trees, listing folders, creating folder chains,
// measuring trees and preparing a file for writing. Operations answer false
// and keep a file error code (60 = success) read with GetErrorCode; they do
// not clear the code on success unless stated.
//
// Operations that take an observer or an inquiry object use the given one,
// or the utility's own default (it answers 0, and RESULT_NO to both
// questions) when the pointer is null. Callbacks run synchronously on the
// caller's thread, between blocks and items. One thread uses an object at a
// time; the object is not copied.
//
// Copying never harms an existing destination before the new data is
// complete: the data goes to a temporary file in the destination folder,
// which then replaces the destination in one step.
class ZUF_BASE_EXPORT UFileUtil
{
public:
    UFileUtil();
    ~UFileUtil();
    UFileUtil(const UFileUtil&) = delete;
    UFileUtil& operator=(const UFileUtil&) = delete;

    int32_t GetErrorCode() const;
    // Why the last CopyOneFile failed in the system's terms: the errno of
    // the call that failed it, or, for a refusal of the layer's own (a
    // folder without room for the copy), the errno its code stands for
    // (FS_ERR_NO_SPACE: ENOSPC); 0 after a copy that succeeded or a code
    // that stands for none.
    int GetSystemError() const;
    // The errno a file error code stands for; 0 for one that stands for
    // none alone.
    static int ErrnoOfCode(int32_t code);

    // A folder: the number of files and the files' sizes plus 20 for every
    // folder (the top one included); a file: 1 and its size.
    bool CalcFileSize(const UString& path, uint32_t& count, uint64_t& size);
    bool CalcFileSize(const char* path, uint32_t& count, uint64_t& size);

    bool CopyOneFile(const UString& dest, const UString& source, UFileUtilProgressNotify* notify,
                     UFileUtilInquire* inquire);
    bool CopyOneFile(const char* dest, const char* source, UFileUtilProgressNotify* notify,
                     UFileUtilInquire* inquire);
    // Copies files and folder trees into an existing destination folder.
    bool CopyFile(const UString& destFolder, const UString* sources, int count, UFileUtilProgressNotify* notify,
                  UFileUtilInquire* inquire);
    bool CopyFile(const char* destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                  UFileUtilInquire* inquire);
    bool CopyFile(const char* destFolder, const char** sources, int count, UFileUtilProgressNotify* notify,
                  UFileUtilInquire* inquire);
    // Copies the source folder as a new folder of the same name inside dest.
    bool CopyOneDir(const UString& destFolder, const UString& sourceFolder, UFileUtilProgressNotify* notify,
                    UFileUtilInquire* inquire);
    bool CopyOneDir(const char* destFolder, const char* sourceFolder, UFileUtilProgressNotify* notify,
                    UFileUtilInquire* inquire);

    // Every file of the tree as full paths, breadth-first; out is cleared.
    bool GetFileList(const UString& folder, UStringArray& out);
    bool GetFileList(const char* folder, UStringArray& out);
    // The bare names of the subfolders (appended).
    bool GetSubDir(const UString& folder, UStringArray& out);
    bool GetSubDir(const char* folder, UStringArray& out);
    // The files of one folder as full paths (appended).
    bool GetSubFile(const UString& folder, UStringArray& out);
    bool GetSubFile(const char* folder, UStringArray& out);
    // The files of one folder whose extension is in the filter (entries
    // separated by '|', such as "JPG|BMP"; case ignored; null: every file).
    bool BuildDirFileSet(const UString& folder, UStringArray& out, const UString& filter);
    bool BuildDirFileSet(const char* folder, UStringArray& out, const char* filter);
    // Up to 9 entries of letters and digits, upper-cased; the text form needs
    // at least one '|'.
    static bool ParseFilter(UString& filter, int& count, UStringArray& out);
    static bool ParseFilter(char* filter, int& count, char entries[9][8]);

    // True for a folder without entries, and for a missing folder.
    bool IsDirEmpty(const UString& folder);
    bool IsDirEmpty(const char* folder);
    // The path up to its last separator.
    bool GetFilePath(const UString& path, UString& out);
    bool GetFilePath(const char* path, char* out);
    // Creates every missing folder of the path.
    bool RecurBuildDir(const UString& folder);
    bool RecurBuildDir(const char* folder);
    bool MakeDirForFullPathFileName(const UString& path);
    bool MakeDirForFullPathFileName(const char* path);

    // Deletes a file, clearing its protecting attributes when needed; the
    // error code is not changed by a failed delete.
    bool DeleteFile(const UString& path);
    bool DeleteFile(const char* path);
    // Deletes a file; a read-only one only after the inquiry agreed.
    bool DelFile(const UString& path, UFileUtilInquire* inquire);
    bool DelFile(const char* path, UFileUtilInquire* inquire);
    // Makes way for writing a new file of `kibNeeded` KiB.
    bool PreWrite(const UString& path, UFileUtilInquire* inquire, int32_t kibNeeded);
    bool PreWrite(const char* path, UFileUtilInquire* inquire, int32_t kibNeeded);

    // Deletes a folder tree. A protected file is asked about; one the
    // inquiry declines stays, with the folders that hold it (error 28).
    bool DelOneDir(const UString& folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);
    bool DelOneDir(const char* folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);
    // Deletes the contents and keeps the folder.
    bool DelOneSubDir(const UString& folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);
    bool DelOneSubDir(const char* folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);
    bool DelTree(const char** paths, int count, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);
    bool DelTree(const UString* paths, int count, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);

    // Moves files and folder trees into an existing folder: renamed within
    // one file system, copied and deleted across file systems.
    bool MoveFile(const char* destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                  UFileUtilInquire* inquire);
    bool MoveFiles(const char* destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                   UFileUtilInquire* inquire);
    bool MoveFiles(const UString& destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                   UFileUtilInquire* inquire);

    // The GUI file dialogs keep their default and initial folders here; the
    // utility never reads them.
    static char m_szDefaultPath[256];
    static char m_szInitPath[256];

private:
    bool CopyOneFileData(const char* dest, const char* source, UFileUtilProgressNotify* notify,
                         UFileUtilInquire* inquire);

    struct Impl;
    Impl* m_pImpl;
};
