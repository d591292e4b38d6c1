#include "UFsObj.h"

#include "FsErrorCode.h"
#include "FsPlatformLink.h"
#include "FsPosix.h"
#include "UPathTool.h"
#include "UString.h"
#include "UWinFile.h"

#include <cstring>
#include <string>

namespace
{
char SeparatorOf(const char* path)
{
    return path[0] == '/' ? '/' : '\\';
}

bool EndsWithSeparator(const char* path)
{
    return fslink::StrEndWith(path, SeparatorOf(path));
}

// The name of a file without its extension must be a valid name; the whole
// element may neither end with '.' nor hold a forbidden character.
bool ElementValid(const std::string& element, bool isFile, bool cutAtFirstDot)
{
    if (element.empty() || element.back() == '.')
        return false;
    if (element.find_first_of("=\\?*;,><\"+|:/") != std::string::npos)
        return false;
    std::string name = element;
    if (isFile)
    {
        size_t dot = cutAtFirstDot ? element.find('.') : element.rfind('.');
        if (dot != std::string::npos && (cutAtFirstDot || dot != 0))
            name = element.substr(0, dot);
    }
    return fsposix::NameValid(name.c_str());
}
} // namespace

UFsObj::UFsObj() : m_nError(FS_ERR_NONE)
{
}

UFsObj::~UFsObj() = default;

bool UFsObj::PreVerify(const char* path, bool isFile, bool cutAtFirstDot)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    if (EndsWithSeparator(path))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    if (std::strlen(path) >= 256)
    {
        m_nError = FS_ERR_NAME_TOO_LONG;
        return false;
    }
    if (!fsposix::HasMedium(path))
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    std::string element;
    if (!UPathTool::GetLastItemFromPath(path, element) || !ElementValid(element, isFile, cutAtFirstDot))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    return true;
}

bool UFsObj::IsFileExist(const UString& path)
{
    if (!PreVerify(path.CStr(), true, true))
        return false;
    return fsposix::IsFileExist(path.CStr(), m_nError);
}

bool UFsObj::IsFileExist(const char* path)
{
    if (!PreVerify(path, true, false))
        return false;
    return fsposix::IsFileExist(path, m_nError);
}

bool UFsObj::DeleteFile(const UString& path)
{
    if (!PreVerify(path.CStr(), true, true))
        return false;
    return fsposix::DeleteFile(path.CStr(), m_nError);
}

bool UFsObj::DeleteFile(const char* path)
{
    if (!PreVerify(path, true, false))
        return false;
    return fsposix::DeleteFile(path, m_nError);
}

bool UFsObj::IsDirExist(const UString& path)
{
    if (path.IsEmpty())
        return false;
    return DirExistC(path.CStr());
}

bool UFsObj::IsDirExist(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    return DirExistC(path);
}

bool UFsObj::DirExistC(const char* path)
{
    if (UPathTool::IsRoot(path))
    {
        m_nError = FS_ERR_NONE;
        return true;
    }
    size_t len = std::strlen(path);
    // A short Windows-style path names a drive or nothing.
    if (len <= 3 && path[0] != '/')
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    std::string text(path);
    if (text.size() > 1 && EndsWithSeparator(text.c_str()))
        text.pop_back();
    if (!PreVerify(text.c_str(), false, false))
        return false;
    return fsposix::IsDirExist(text.c_str(), m_nError);
}

bool UFsObj::DeleteDir(const UString& path)
{
    return DeleteDir(path.CStr());
}

bool UFsObj::DeleteDir(const char* path)
{
    if (!PreVerify(path, false, false))
        return false;
    return fsposix::RemoveDir(path, m_nError);
}

bool UFsObj::MakerDir(const UString& path)
{
    return MakerDir(path.CStr());
}

bool UFsObj::MakerDir(const char* path)
{
    if (!PreVerify(path, false, false))
        return false;
    return fsposix::MakerDir(path, m_nError);
}

bool UFsObj::MakerDirIn(const ULocalFolder& parent, const char* path)
{
    if (!PreVerify(path, false, false))
        return false;
    std::string element;
    if (path[0] != '/' || !UPathTool::GetLastItemFromPath(path, element))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    UWinFile local;
    const bool ok = local.MakerDirIn(parent, element.c_str());
    m_nError = local.GetErrorInfo();
    return ok;
}

bool UFsObj::Rename(const UString& oldPath, const UString& newPath)
{
    return Rename(oldPath.CStr(), newPath.CStr());
}

bool UFsObj::Rename(const char* oldPath, const char* newPath)
{
    if (oldPath == nullptr || newPath == nullptr || oldPath[0] == '\0' || newPath[0] == '\0')
        return false;
    if (EndsWithSeparator(oldPath) || EndsWithSeparator(newPath))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    if (!fsposix::HasMedium(oldPath) || !fsposix::HasMedium(newPath))
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    return fsposix::Rename(oldPath, newPath, m_nError);
}

bool UFsObj::GetAttributes(const UString& path, uint32_t& attributes)
{
    return GetAttributes(path.CStr(), attributes);
}

bool UFsObj::GetAttributes(const char* path, uint32_t& attributes)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    if (EndsWithSeparator(path))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    if (!fsposix::HasMedium(path))
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    if (!fsposix::GetAttributes(path, attributes, m_nError))
        return false;
    m_nError = FS_ERR_NONE;
    return true;
}

bool UFsObj::SetAttributes(const UString& path, uint32_t attributes)
{
    return SetAttributes(path.CStr(), attributes);
}

bool UFsObj::SetAttributes(const char* path, uint32_t attributes)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    if (EndsWithSeparator(path))
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    if (!fsposix::HasMedium(path))
    {
        m_nError = FS_ERR_NO_MEDIUM;
        return false;
    }
    return fsposix::SetAttributes(path, attributes, m_nError);
}

bool UFsObj::FreeSpace(const UString& path, uint32_t& kib)
{
    return fsposix::FreeSpace(path.CStr(), kib, m_nError);
}

bool UFsObj::FreeSpace(const char* path, uint32_t& kib)
{
    return fsposix::FreeSpace(path, kib, m_nError);
}

bool UFsObj::TotalSpace(const UString& path, uint32_t& kib)
{
    return fsposix::TotalSpace(path.CStr(), kib, m_nError);
}

bool UFsObj::TotalSpace(const char* path, uint32_t& kib)
{
    return fsposix::TotalSpace(path, kib, m_nError);
}

bool UFsObj::PathValid(const UString& folder, const UString& name)
{
    return PathValid(folder.CStr(), name.CStr());
}

bool UFsObj::PathValid(const char* folder, const char* name)
{
    if (folder == nullptr || name == nullptr || folder[0] == '\0')
    {
        m_nError = FS_ERR_INVALID_PATH;
        return false;
    }
    if (std::strlen(folder) + std::strlen(name) >= 256)
    {
        m_nError = FS_ERR_NAME_TOO_LONG;
        return false;
    }
    return fsposix::NameValid(name);
}

void UFsObj::BuildDelAttribute(uint32_t& attributes)
{
    attributes &= ~static_cast<uint32_t>(0x01 | 0x02 | 0x04 | 0x20);
}
