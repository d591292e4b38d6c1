#pragma once

#include "UMediumFile.h"
#include "ZufBaseExport.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

struct stat;

class UDrvSymbol;
class ULocalFolder;

// The medium file of the local file system, over POSIX calls.
//
// Paths starting with '/' are local paths as they stand. A path starting with
// a drive letter and ':' is looked up below the folder mapped to that letter
// (UBasicFileFunc::MapDrive), its backslashes and slashes read as
// separators; "." segments and repeated separators are dropped and ".."
// never climbs above the drive's root, so such a path stays inside the
// mapped folder. A letter without a mapping is an invalid drive (error 1).
// Names are byte texts and reach the file system unchanged, whatever their
// encoding.
//
// What the Windows API gave for free is done here by the adapter itself:
// - the read-only attribute (no write bit at all) is honoured even for a
//   process running as root: such a file is not opened for writing, emptied,
//   or deleted, and such a folder is not removed;
// - the hidden, system and archive attributes live in the extended attribute
//   "user.zuf.attributes";
// - renaming never replaces an existing target;
// - searches take Windows wildcards ("*.*" also matches names without a dot)
//   and do not follow links, so a link to a folder is listed as a file and a
//   tree walk never leaves its tree.
class ZUF_BASE_EXPORT UWinFile : public UMediumFile
{
public:
    UWinFile();
    UWinFile(const UWinFile& other);
    UWinFile& operator=(const UWinFile& other);
    ~UWinFile() override;

    bool OpenDisk(const UString& path) override;
    bool OpenDisk(const char* path) override;
    bool CloseDisk(const UString& path) override;
    bool CloseDisk(const char* path) override;
    bool FreeSpace(const UString& path, uint32_t* kib) override;
    bool FreeSpace(const char* path, uint32_t* kib) override;
    bool TotalSpace(const UString& path, uint32_t* kib) override;
    bool TotalSpace(const char* path, uint32_t* kib) override;
    bool MakerDir(const UString& path) override;
    bool MakerDir(const char* path) override;
    bool RemoveDir(const UString& path) override;
    bool RemoveDir(const char* path) override;
    bool GetFirst(const UString& pattern, FS_NODE_DATA* data) override;
    bool GetFirst(const char* pattern, FS_NODE_DATA* data) override;
    bool GetNext(FS_NODE_DATA* data) override;
    void GetDone() override;
    bool UTime(const UString& path, uint16_t a, uint16_t b) override;
    bool UTime(const char* path, uint16_t a, uint16_t b) override;
    bool Open(const UString& path, uint16_t mode) override;
    bool Open(const char* path, uint16_t mode) override;
    // Open for the entry `name` of an open folder (for mode 0x0800, an
    // unnamed file in the folder itself: `name` is not used).
    bool OpenIn(const ULocalFolder& folder, const char* name, uint16_t mode);
    // The same, also telling what the open's own look at the file found:
    // its length and, where `attributes` is not null, its attribute bits as
    // a search reports them, the extra marks read through the open file
    // (not for mode 0x0800).
    bool OpenIn(const ULocalFolder& folder, const char* name, uint16_t mode, int64_t& length, uint32_t* attributes);
    // A search started after this leaves plain files' extra marks unread
    // (FS_NODE_EXTRAS_UNREAD): one status call per entry instead of two.
    void SkipFileExtras(bool skip) { m_bSkipExtras = skip; }
    // MakerDir for the entry `name` of an open folder.
    bool MakerDirIn(const ULocalFolder& parent, const char* name);
    bool Close() override;
    bool Rename(const UString& oldPath, const UString& newPath) override;
    bool Rename(const char* oldPath, const char* newPath) override;
    bool DeleteFile(const UString& path) override;
    bool DeleteFile(const char* path) override;
    bool DelAll(const UString& path) override;
    bool DelAll(const char* path) override;
    int64_t GetLength() override;
    int32_t Read(unsigned char* buffer, int32_t count) override;
    int32_t Write(const unsigned char* buffer, int32_t count) override;
    int64_t Seek(int64_t offset, int16_t origin) override;
    int64_t SeekToBegin() override;
    int64_t SeekToEnd() override;
    bool Truncate(int64_t length) override;
    bool Flush() override;
    bool SetAttributes(const UString& path, uint32_t attributes) override;
    bool SetAttributes(const char* path, uint32_t attributes) override;
    bool GetAttributes(const UString& path, uint32_t* attributes) override;
    bool GetAttributes(const char* path, uint32_t* attributes) override;
    bool PathValid(const UString& name) override;
    bool PathValid(const char* name) override;
    bool IsFileExist(const UString& path) override;
    bool IsFileExist(const char* path) override;
    bool IsDirExist(const UString& path) override;
    bool IsDirExist(const char* path) override;

    // The creator registered with the drive table.
    static UMediumFile* CreateWinFile();
    // Registers CreateWinFile for the file-system types 4 and 3.
    static void Init();
    // Init, and "/" entered as an active fixed disk of type 4.
    static void RegisterLocalDisk(UDrvSymbol* table);
    // Maps a drive letter to an absolute local folder (null removes the
    // mapping). False for a key that is no letter or a folder not starting
    // with '/'.
    static bool SetDriveRoot(char letter, const char* folder);
    // The local path that a path of the caller stands for (a local path as it
    // is, a drive letter's path below its mapped folder), for work that must
    // go to the local file system itself, such as replacing a file in one
    // step. False when the path is neither.
    static bool LocalPath(const char* path, std::string& local);

    // Windows wildcard match of one name: '*' any run, '?' one character (or
    // none at the end of the name or before a '.'), ASCII letters without
    // regard to case; "*.*" and a trailing ".*" also match names without a
    // dot, a trailing '.' matches only names without one.
    static bool WildcardMatch(const char* pattern, const char* name);
    // The file error code for a system error number (60 for 0).
    static int32_t ErrorFromErrno(int err);

protected:
    // Sets the error code from a system error number; true only for 0.
    bool GetResult(int err);
    static uint32_t ConvFileAttrSys2Win(uint32_t attributes);
    static uint32_t ConvFileAttrWin2Sys(uint32_t attributes);
    static void FFlagTrans(uint16_t mode, int* flags);
    static int FOriginTrans(int16_t origin);

private:
    // The local path for a path of the caller; false (error set) when the
    // drive has no mapping.
    bool HostPath(const char* path, std::string& host);
    // ENOENT told apart: a missing entry (24) or a missing folder on the way
    // (18).
    bool MissingResult(const std::string& host);
    bool FillNode(const std::string& folder, const std::string& name, FS_NODE_DATA* data);
    // Open's work on `at` looked up in the folder handle `folder` (or the
    // working folder); `host` is the whole local path, `name` the name the
    // open file reports.
    // `seen`, where not null, gets the opened file's status (left alone for
    // a file the open made new).
    bool OpenAt(int folder, const std::string& host, const char* at, const char* name, uint16_t mode,
                struct stat* seen = nullptr);
    // Read's and Write's work: the open file and the arguments checked, then
    // `step(done)` (one read or write of the rest) repeated until the count
    // is moved; the count moved, -1 with the error set.
    // (A template, defined beside its two callers: no call through a
    // function object per read or write.)
    template <typename Step> int32_t Transfer(const unsigned char* buffer, int32_t count, Step step);
    bool SpaceQuery(const char* path, uint32_t* kib, bool total);
    bool ExistQuery(const char* path, bool wantFolder);

    std::vector<std::string> m_Found; // names of the running search, in order
    size_t m_nNext;
    std::string m_SearchFolder;
    // The searched folder, open while a wildcard search runs, so that each
    // entry is looked at by its name in it rather than by a full path the
    // kernel walks again; -1 otherwise.
    int m_nSearchFolder = -1;
    bool m_bSkipExtras = false;
    // The modification time of the search's last entry and its local time
    // and date fields, while m_bStampKnown.
    bool m_bStampKnown = false;
    time_t m_StampOf = 0;
    uint16_t m_StampTime = 0;
    uint16_t m_StampDate = 0;
    bool m_bSearching;
    // The last GetNext found no more entries (rather than failing to look
    // at one).
    bool m_bSearchEnded = false;
};
