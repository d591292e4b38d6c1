#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// A folder of the local file system held open, so that names are looked up
// in it without the kernel walking the whole path to it again, and so that
// a folder renamed, or replaced by a link, after it was opened still means
// the folder that was opened. Outcomes are file error codes (FsErrorCode.h,
// 60 = success) read with GetErrorInfo; nothing is thrown or logged. One
// owner: the object moves but is not copied.
class ZUF_BASE_EXPORT ULocalFolder
{
public:
    ULocalFolder() = default;
    ~ULocalFolder();
    ULocalFolder(ULocalFolder&& other) noexcept;
    ULocalFolder& operator=(ULocalFolder&& other) noexcept;
    ULocalFolder(const ULocalFolder&) = delete;
    ULocalFolder& operator=(const ULocalFolder&) = delete;

    // The folder at a local path (starting with '/'), reached as any path
    // is: links on the way, the last one too, are followed.
    bool Open(const char* path);
    // The sub-folder `name` (one name) of an open folder, never through a
    // link: a link in its place fails the open.
    bool OpenIn(const ULocalFolder& parent, const char* name);
    void Close();

    bool IsOpen() const { return m_hFolder >= 0; }
    // The system handle, for opening and making names inside the folder.
    int Handle() const { return m_hFolder; }
    // The path the folder had when it was opened.
    const std::string& Path() const { return m_Path; }
    // `name` inside the folder as a path.
    std::string PathOf(const char* name) const;
    int32_t GetErrorInfo() const { return m_nError; }

private:
    int m_hFolder = -1;
    std::string m_Path;
    int32_t m_nError = 60;
};
