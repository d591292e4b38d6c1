#pragma once

// The single path operations and the folder search of the file classes, each
// on a fresh medium file from the drive table for the path's first
// character; and the two things the tree utility needs beyond them: moving
// a file over another in one step, and telling whether two paths share a
// file system. Internal to the file layer.

#include "UMediumFile.h"

#include <cstdint>
#include <dirent.h>
#include <string>

namespace fsposix
{
constexpr uint32_t kReadOnly = 0x01;
constexpr uint32_t kHidden = 0x02;
constexpr uint32_t kSystem = 0x04;
constexpr uint32_t kVolume = 0x08;
constexpr uint32_t kFolder = 0x10;
constexpr uint32_t kArchive = 0x20;
constexpr uint32_t kMask = 0x37;

int32_t ErrorFromErrno(int err);
// Missing path: 24 when the parent folder exists, else 18.
int32_t ErrorForMissing(const char* path);
// The single-name rule: not empty, no leading or trailing '.', none of
// = \ ? * ; , > < / " + | :
bool NameValid(const char* name);
// A medium serves the path: only absolute paths reach the local disk.
bool HasMedium(const char* path);

bool GetAttributes(const char* path, uint32_t& attributes, int32_t& error);
bool SetAttributes(const char* path, uint32_t attributes, int32_t& error);

bool IsFileExist(const char* path, int32_t& error);
bool IsDirExist(const char* path, int32_t& error);
bool DeleteFile(const char* path, int32_t& error);
bool RemoveDir(const char* path, int32_t& error);
bool MakerDir(const char* path, int32_t& error);
bool Rename(const char* from, const char* to, int32_t& error);
// Moves a file over an existing file in one step; `crossDevice` tells that
// the two paths lie on different file systems.
bool RenameReplace(const char* from, const char* to, int32_t& error, bool& crossDevice);
// The same for two names in one open folder (a ULocalFolder's handle);
// `fromPath` is the first one's whole path, for the error of a missing one.
bool RenameReplaceIn(int folder, const char* from, const char* to, const char* fromPath, int32_t& error);
// Deletes the file `name` of an open folder.
bool DeleteFileIn(int folder, const char* name);
// True when both paths (or, for a missing path, its nearest existing folder)
// lie on the same file system.
bool SameDevice(const char* a, const char* b);
bool FreeSpace(const char* path, uint32_t& kib, int32_t& error);
bool TotalSpace(const char* path, uint32_t& kib, int32_t& error);


// A running search: the folder and a pattern for its entries (or one exact
// path when the pattern has no wildcard).
class Search
{
public:
    Search() = default;
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool First(const char* pattern, FS_NODE_DATA& node, int32_t& error);
    bool Next(FS_NODE_DATA& node, int32_t& error);
    void Done();
    // Searches of the local disk started after this leave plain files'
    // extra marks unread (FS_NODE_EXTRAS_UNREAD).
    void SkipFileExtras(bool skip) { m_bSkipExtras = skip; }

private:
    UMediumFile* m_pMedium = nullptr;
    bool m_bSkipExtras = false;
};
} // namespace fsposix
