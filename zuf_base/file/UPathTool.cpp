#include "UPathTool.h"

#include "FsPlatformLink.h"
#include "UException.h"
#include "UString.h"

#include <cstdarg>
#include <cstring>
#include <sys/stat.h>

namespace
{
char SeparatorOf(const char* path)
{
    return (path != nullptr && path[0] == '/') ? '/' : '\\';
}

// Offset of the last separator of the path's own style, -1 when none.
long LastSeparator(const char* path)
{
    const char* p = fslink::StrRChr(path, SeparatorOf(path));
    return p == nullptr ? -1 : static_cast<long>(p - path);
}

bool EndsWithSeparator(const char* path)
{
    return fslink::StrEndWith(path, SeparatorOf(path));
}

bool DirFromPath(const char* path, std::string& out)
{
    out.clear();
    long pos = LastSeparator(path);
    if (pos < 0)
        return false;
    if (pos == 0 && path[0] == '/')
        out.assign(1, '/');
    else
        out.assign(path, static_cast<size_t>(pos));
    return true;
}

bool LastItem(const char* path, std::string& out)
{
    out.clear();
    if (path == nullptr)
        return false;
    long pos = LastSeparator(path);
    if (pos < 0)
        return false;
    out.assign(path + pos + 1);
    return !out.empty();
}

bool ParentPath(const char* path, std::string& out)
{
    out.clear();
    if (path == nullptr)
        return false;
    long pos = LastSeparator(path);
    if (pos < 0)
        return false;
    if (pos == 0)
        out.assign(1, path[0]);
    else
        out.assign(path, static_cast<size_t>(pos));
    return !out.empty();
}

void PartOfPath(const char* path, std::string& out, int index)
{
    out.clear();
    if (path == nullptr || index < 0 || path[0] == '\0')
        return;
    if (index == 0)
    {
        out.assign(1, path[0]);
        return;
    }
    char sep = SeparatorOf(path);
    const char* p = path;
    for (int k = 0; k < index; ++k)
    {
        p = fslink::StrChr(p, sep);
        if (p == nullptr)
            return;
        ++p;
    }
    const char* end = fslink::StrChr(p, sep);
    if (end == nullptr)
        out.assign(p);
    else
        out.assign(p, static_cast<size_t>(end - p));
}

// The joined text, or false when it would not fit with its terminator.
// The check counts dir as given, trailing separator included.
bool JoinedFits(const char* dir, const char* name, int outSize, std::string& joined)
{
    size_t dirLen = std::strlen(dir);
    size_t nameLen = std::strlen(name);
    if (outSize < 0 || dirLen + nameLen + 2 >= static_cast<size_t>(outSize))
        return false;
    char sep = SeparatorOf(dir);
    size_t keep = EndsWithSeparator(dir) ? dirLen - 1 : dirLen;
    joined.assign(dir, keep);
    joined.push_back(sep);
    joined.append(name);
    return true;
}

// Removes the last element; a separator at position 0 stays.
void UpFolder(std::string& path)
{
    if (path.empty())
        return;
    if (path.size() > 1 && EndsWithSeparator(path.c_str()))
        path.pop_back();
    long pos = LastSeparator(path.c_str());
    if (pos < 0)
        return;
    path.resize(pos == 0 ? 1 : static_cast<size_t>(pos));
}

void Compose(std::string& dir, const char* sub)
{
    if (std::strcmp(sub, ".") == 0)
        return;
    if (std::strcmp(sub, "..") == 0)
    {
        UpFolder(dir);
        if (dir.size() > 1 && EndsWithSeparator(dir.c_str()))
            dir.pop_back();
        return;
    }
    if (!EndsWithSeparator(dir.c_str()))
        dir.push_back(SeparatorOf(dir.c_str()));
    dir.append(sub);
}

bool SpacesAt(const char* text, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (text[i] != ' ')
            return false;
    return true;
}

bool DotEntry(const char* name, const char* ext)
{
    if (name[0] != '.')
        return false;
    if (std::strcmp(name, ".") == 0)
        return true;
    return std::strlen(name) >= 8 && SpacesAt(name, 1, 8) && std::strlen(ext) >= 3 && SpacesAt(ext, 0, 3);
}

bool DotDotEntry(const char* name, const char* ext)
{
    if (name[0] != '.' || name[1] != '.')
        return false;
    if (std::strcmp(name, "..") == 0)
        return true;
    return std::strlen(name) >= 8 && SpacesAt(name, 2, 8) && std::strlen(ext) >= 3 && SpacesAt(ext, 0, 3);
}

bool RootPath(const char* path)
{
    size_t len = std::strlen(path);
    if (len == 0 || len > 3)
        return false;
    if (len == 1)
        return path[0] == '/';
    if (len == 2 && path[0] == '/' && path[1] == '/')
        return true;
    if (path[1] != ':')
        return false;
    if (len == 3 && path[2] != '\\')
        return false;
    return fslink::DriveActive(path[0]);
}

bool KeptInTextForm(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    return c != '\0' && std::strchr("!#$%&'()-^_{}~@`", c) != nullptr;
}

bool ReplacedInCForm(unsigned char c)
{
    if (c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD)
        return true;
    return std::strchr("\"*+,./:;<=>?[\\]|", c) != nullptr;
}
} // namespace

bool UPathTool::GetDirFromPath(const UString& path, UString& out)
{
    if (path.IsEmpty())
        return false;
    std::string dir;
    bool ok = DirFromPath(path.CStr(), dir);
    out = dir.c_str();
    return ok;
}

bool UPathTool::GetDirFromPath(const char* path, char* out)
{
    if (path == nullptr || path[0] == '\0' || out == nullptr)
        return false;
    std::string dir;
    bool ok = DirFromPath(path, dir);
    std::memcpy(out, dir.c_str(), dir.size() + 1);
    return ok;
}

bool UPathTool::GetFileFromPath(const UString& path, UString& out)
{
    if (path.IsEmpty())
        return false;
    std::string item;
    if (!LastItem(path.CStr(), item))
        return false;
    out = item.c_str();
    return true;
}

bool UPathTool::GetFileFromPath(const char* path, char* out)
{
    if (path == nullptr || out == nullptr)
        return false;
    std::string item;
    bool ok = LastItem(path, item);
    std::memcpy(out, item.c_str(), item.size() + 1);
    return ok;
}

bool UPathTool::GetLastItemFromPath(const std::string& path, std::string& out)
{
    return LastItem(path.c_str(), out);
}

bool UPathTool::GetLastItemFromPath(const UString& path, UString& out)
{
    std::string item;
    bool ok = LastItem(path.CStr(), item);
    out = item.c_str();
    return ok;
}

bool UPathTool::GetLastItemFromPath(const char* path, std::string& out)
{
    return LastItem(path, out);
}

bool UPathTool::GetParentPath(const std::string& path, std::string& out)
{
    return ParentPath(path.c_str(), out);
}

bool UPathTool::GetParentPath(const UString& path, UString& out)
{
    std::string parent;
    bool ok = ParentPath(path.CStr(), parent);
    out = parent.c_str();
    return ok;
}

bool UPathTool::GetParentPath(const char* path, std::string& out)
{
    return ParentPath(path, out);
}

void UPathTool::GetPartOfPath(const std::string& path, std::string& out, int index)
{
    PartOfPath(path.c_str(), out, index);
}

void UPathTool::GetPartOfPath(const UString& path, UString& out, int index)
{
    std::string part;
    PartOfPath(path.CStr(), part, index);
    out = part.c_str();
}

void UPathTool::GetPartOfPath(const char* path, std::string& out, int index)
{
    PartOfPath(path, out, index);
}

char UPathTool::GetPathRootChar(const UString& path)
{
    return path.CStr()[0];
}

char UPathTool::GetPathRootChar(const char* path)
{
    return path == nullptr ? '\0' : path[0];
}

void UPathTool::CompsiteFullPathName(const UString& dir, const UString& name, UString& out, int outSize)
{
    if (dir.IsEmpty() || name.IsEmpty())
        return;
    std::string joined;
    if (JoinedFits(dir.CStr(), name.CStr(), outSize, joined))
        out = joined.c_str();
}

void UPathTool::CompsiteFullPathName(const char* dir, const char* name, char* out, int outSize)
{
    if (dir == nullptr || name == nullptr || out == nullptr || dir[0] == '\0')
        return;
    std::string joined;
    if (!JoinedFits(dir, name, outSize, joined))
        return;
    if (name[0] == '\0')
        joined.assign(dir);
    std::memmove(out, joined.c_str(), joined.size() + 1);
}

void UPathTool::ComposeDir(char* cur_dir, const char* sub_dir)
{
    if (cur_dir == nullptr || sub_dir == nullptr)
    {
        ZUF_ASSERT(cur_dir&&sub_dir);
        return;
    }
    std::string text(cur_dir);
    Compose(text, sub_dir);
    std::memcpy(cur_dir, text.c_str(), text.size() + 1);
}

void UPathTool::ComposeDir(UString& dir, const UString& sub)
{
    std::string text(dir.CStr());
    Compose(text, sub.CStr());
    dir = text.c_str();
}

void UPathTool::ComposeDir(std::string& dir, const char* first, ...)
{
    if (first == nullptr)
        return;
    char sep = dir.empty() ? '\\' : SeparatorOf(dir.c_str());
    if (dir.empty() || !EndsWithSeparator(dir.c_str()))
        dir.push_back(sep);
    dir.append(first);
    if (first[0] == '\0')
        return;
    va_list args;
    va_start(args, first);
    for (;;)
    {
        const char* next = va_arg(args, const char*);
        if (next == nullptr || next[0] == '\0')
            break;
        dir.push_back(sep);
        dir.append(next);
    }
    va_end(args);
}

void UPathTool::GetUpFolder(UString& path)
{
    std::string text(path.CStr());
    UpFolder(text);
    path = text.c_str();
}

void UPathTool::GetUpFolder(char* path)
{
    if (path == nullptr)
        return;
    std::string text(path);
    UpFolder(text);
    std::memcpy(path, text.c_str(), text.size() + 1);
}

bool UPathTool::IsDot(const UString& name, const UString& extension)
{
    if (name.IsEmpty() || extension.IsEmpty())
        return false;
    return DotEntry(name.CStr(), extension.CStr());
}

bool UPathTool::IsDot(const char* name, const char* extension)
{
    if (name == nullptr || extension == nullptr)
        return false;
    return DotEntry(name, extension);
}

bool UPathTool::IsDotDot(const UString& name, const UString& extension)
{
    if (name.IsEmpty() || extension.IsEmpty())
        return false;
    return DotDotEntry(name.CStr(), extension.CStr());
}

bool UPathTool::IsDotDot(const char* name, const char* extension)
{
    if (name == nullptr || extension == nullptr)
        return false;
    return DotDotEntry(name, extension);
}

bool UPathTool::IsRoot(const UString& path)
{
    return RootPath(path.CStr());
}

bool UPathTool::IsRoot(const char* path)
{
    return path != nullptr && RootPath(path);
}

bool UPathTool::IsFullPath(const char* path)
{
    return path != nullptr && std::strlen(path) > 2 && path[1] == ':';
}

int UPathTool::IsFileOrDir(std::string path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return S_ISDIR(st.st_mode) ? 1 : -1;
}

int UPathTool::ParseFileName(const std::string& name, std::string& out)
{
    return ParseFileName(name.c_str(), out);
}

int UPathTool::ParseFileName(const UString& name, UString& out)
{
    if (name.IsEmpty())
        return -1;
    const char* text = name.CStr();
    const char* dot = fslink::StrRChr(text, '.');
    if (dot == nullptr)
        out = name;
    else
        out = std::string(text, static_cast<size_t>(dot - text)).c_str();
    return out.Length();
}

int UPathTool::ParseFileName(const char* name, std::string& out)
{
    if (name == nullptr)
        return -1;
    const char* dot = fslink::StrRChr(name, '.');
    if (dot == nullptr)
        return -1;
    out.assign(name, static_cast<size_t>(dot - name));
    return static_cast<int>(out.size());
}

int UPathTool::ParseFileName(const char* name, char* out)
{
    if (name == nullptr || out == nullptr)
        return -1;
    const char* dot = fslink::StrRChr(name, '.');
    size_t len = dot == nullptr ? std::strlen(name) : static_cast<size_t>(dot - name);
    std::memmove(out, name, len);
    out[len] = '\0';
    return static_cast<int>(len);
}

void UPathTool::ReplaceInvalidChar(UString& name, char replacement)
{
    std::string text(name.CStr());
    for (char& c : text)
        if (!KeptInTextForm(static_cast<unsigned char>(c)))
            c = replacement;
    name = text.c_str();
}

void UPathTool::ReplaceInvalidChar(char* name, char replacement)
{
    if (name == nullptr)
        return;
    for (char* p = name; *p != '\0';)
    {
        int size = fslink::CharSize(p);
        if (size >= 2)
        {
            // Keep the whole character, but never step past the terminator.
            for (int i = 0; i < size && *p != '\0'; ++i)
                ++p;
            continue;
        }
        if (ReplacedInCForm(static_cast<unsigned char>(*p)))
            *p = replacement;
        ++p;
    }
}
