#include "UFileUtil.h"

#include "FsErrorCode.h"
#include "UMediumFile.h"
#include "FsPlatformLink.h"
#include "FsPosix.h"
#include "UFile.h"
#include "UFileFind.h"
#include "UFsObj.h"
#include "ULocalFolder.h"
#include "UPathTool.h"
#include "UString.h"
#include "UStringArray.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

char UFileUtil::m_szDefaultPath[256] = "";
char UFileUtil::m_szInitPath[256] = "";

namespace
{
constexpr int kMaxPathLen = 255;
constexpr uint64_t kFolderSize = 20;
constexpr int32_t kBlock = 0x40000;
constexpr uint32_t kProtectBits = 0x01 | 0x02 | 0x04;
constexpr uint8_t kVolumeBit = 0x08;
constexpr uint8_t kFolderBit = 0x10;

// One entry of an item list: its path relative to the folder that holds the
// listed item, in the listed path's separator style.
struct FileItem
{
    uint64_t size = 0;
    std::string name;
    bool folder = false;
    // The attributes the listing found, so that a copy of a local file
    // need not ask for them again; a copy's listing leaves a plain file's
    // extra marks to the copy, which reads them from the open source
    // (FS_NODE_EXTRAS_UNREAD).
    uint32_t attributes = 0;
    // Where `name` holds a separator between two of its names: a copy or
    // move writes the name with the other side's separator there.
    std::vector<size_t> cuts;
};
using ItemList = std::vector<FileItem>;

char SeparatorOf(const std::string& path)
{
    return (!path.empty() && path[0] == '/') ? '/' : '\\';
}

bool EndsWithSeparator(const std::string& path)
{
    return fslink::StrEndWith(path.c_str(), SeparatorOf(path));
}

std::string WithoutTrailingSeparator(std::string path)
{
    if (path.size() > 1 && EndsWithSeparator(path))
        path.pop_back();
    return path;
}

// Offset of the last separator of the path's style, npos when none.
size_t LastSeparator(const std::string& path)
{
    const char* p = fslink::StrRChr(path.c_str(), SeparatorOf(path));
    return p == nullptr ? std::string::npos : static_cast<size_t>(p - path.c_str());
}

// The folder that holds the path ("/" for an entry of the Unix root).
std::string HoldingFolder(const std::string& path, size_t sep)
{
    return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}

// The length of HoldingFolder(path, sep), the whole path without a
// separator, so that a check of the folder's text needs no copy of it.
size_t HoldingFolderLength(const std::string& path, size_t sep)
{
    return sep == std::string::npos ? path.size() : (sep == 0 ? 1 : sep);
}

// A folder that names are joined to: whether it already ends with its
// separator (a walk over the whole text in the code page) is found once,
// not once per name.
class FolderJoin
{
public:
    explicit FolderJoin(const std::string& folder)
        : m_Folder(folder), m_Sep(SeparatorOf(folder)), m_Ends(EndsWithSeparator(folder))
    {
    }
    std::string operator()(const std::string& name) const
    {
        std::string path;
        Into(path, name);
        return path;
    }
    // The same into `path`, whose room is reused.
    void Into(std::string& path, const std::string& name) const
    {
        path.reserve(m_Folder.size() + 1 + name.size());
        path.assign(m_Folder);
        if (!m_Ends)
            path += m_Sep;
        path += name;
    }
    // The path of a listed item below the folder, its names joined with the
    // separator of the folder's side (a disc's backslash or a local slash),
    // whichever side the list was made on.
    std::string Item(const FileItem& item) const
    {
        std::string path;
        ItemInto(path, item);
        return path;
    }
    void ItemInto(std::string& path, const FileItem& item) const
    {
        Into(path, item.name);
        const size_t at0 = path.size() - item.name.size();
        for (size_t at : item.cuts)
            path[at0 + at] = m_Sep;
    }

private:
    const std::string& m_Folder;
    char m_Sep;
    bool m_Ends;
};

std::string Join(const std::string& folder, const std::string& name)
{
    return FolderJoin(folder)(name);
}

// The name without its extension, the form every entry name is checked in.
std::string BaseName(const char* name)
{
    char out[256];
    UPathTool::ParseFileName(name, out);
    return out;
}

// Whether a search ended after its last entry, rather than on an entry it
// could not look at: a listing cut short is no whole listing.
bool SearchEnded(const UFileFind& find)
{
    const int32_t error = find.GetErrorCode();
    return error == FS_ERR_OPEN_FAILED || error == FS_ERR_NOT_EXIST || error == FS_ERR_NONE;
}

bool IsDotEntry(const FS_NODE_DATA& node)
{
    return UPathTool::IsDot(node.shortName, node.extension) || UPathTool::IsDotDot(node.shortName, node.extension);
}

bool IsProtected(uint32_t attributes)
{
    return (attributes & kProtectBits) != 0;
}

bool ClearProtection(const std::string& path)
{
    UFsObj fs;
    uint32_t attributes = 0;
    if (!fs.GetAttributes(path.c_str(), attributes))
        return false;
    UFsObj::BuildDelAttribute(attributes);
    return fs.SetAttributes(path.c_str(), attributes);
}

// A fresh temporary name in the destination's folder (the process number
// and a counter), or false when no such name fits the path length.
bool TemporaryCandidate(const std::string& dest, unsigned pid, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    size_t sep = LastSeparator(dest);
    if (sep == std::string::npos)
        return false;
    std::string folder = dest.substr(0, sep + 1);
    char name[64];
    std::snprintf(name, sizeof(name), "~zc%x%x.part", pid & 0xFFFFu, counter.fetch_add(1) & 0xFFFFFu);
    temp = folder + name;
    if (temp.size() > kMaxPathLen)
        temp = folder + std::string(name).substr(0, kMaxPathLen - folder.size());
    return temp.size() <= kMaxPathLen && temp.size() > folder.size();
}

// The names of a listed item below the folder that holds it: the folders
// on the way, then the item's own name. `parts` is overwritten; its
// strings keep their room from item to item.
void ItemParts(const FileItem& item, std::vector<std::string>& parts)
{
    parts.resize(item.cuts.size() + 1);
    size_t from = 0;
    for (size_t i = 0; i < item.cuts.size(); ++i)
    {
        parts[i].assign(item.name, from, item.cuts[i] - from);
        from = item.cuts[i] + 1;
    }
    parts.back().assign(item.name, from, std::string::npos);
}

// The local folders from a copy's root down to the folder of the item in
// hand, each held open and each opened in the one above it, never through
// a link: a folder renamed or replaced by a link while the copy runs does
// not lead the copy anywhere else. Items come folder by folder, so a step
// to the next item reopens only the folders that differ.
class FolderChain
{
public:
    bool Start(const std::string& root)
    {
        m_Names.clear();
        m_Open.clear();
        return m_Root.Open(root.c_str());
    }
    bool Started() const { return m_Root.IsOpen(); }
    // The folder `parts[0..count)` below the root; null (error set) when a
    // folder on the way is missing or no folder.
    const ULocalFolder* Reach(const std::vector<std::string>& parts, size_t count, int32_t& error)
    {
        size_t same = 0;
        while (same < m_Names.size() && same < count && m_Names[same] == parts[same])
            ++same;
        m_Names.resize(same);
        m_Open.resize(same);
        while (m_Names.size() < count)
        {
            ULocalFolder next;
            if (!next.OpenIn(m_Open.empty() ? m_Root : m_Open.back(), parts[m_Names.size()].c_str()))
            {
                error = next.GetErrorInfo();
                return nullptr;
            }
            m_Open.push_back(std::move(next));
            m_Names.push_back(parts[m_Names.size()]);
        }
        return m_Open.empty() ? &m_Root : &m_Open.back();
    }

private:
    ULocalFolder m_Root;
    std::vector<std::string> m_Names;
    std::vector<ULocalFolder> m_Open;
};

// Where a copy's source and destination are: the open folders that hold
// them, both named `name` in them, or null to go by the paths.
struct CopyPlace
{
    const ULocalFolder* srcIn = nullptr;
    const ULocalFolder* dstIn = nullptr;
    const char* name = nullptr;
    // With the folders: where the last name of the source and destination
    // paths starts (each path's folder, a '/', then `name`).
    size_t srcSep = std::string::npos;
    size_t dstSep = std::string::npos;
};

constexpr int kTemporaryAttempts = 100;
// Create a new file only: a name that exists fails the open.
constexpr unsigned short kCreateNew = 0x0400 | 0x0301;
// A new file without a name, for writing, in the folder the path names.
constexpr unsigned short kCreateUnnamed = 0x0800 | 0x0001;
} // namespace

struct UFileUtil::Impl
{
    int32_t error = FS_ERR_NONE;
    UFileUtilProgressNotify defaultNotify;
    UFileUtilInquire defaultInquire{false, false};
    UFileUtilProgressNotify* notify = &defaultNotify;
    UFileUtilInquire* inquire = &defaultInquire;
    int64_t total = 0;
    int64_t done = 0;
    UFileUtil* owner = nullptr;
    // Part of every temporary name, asked once.
    unsigned pid = static_cast<unsigned>(::getpid());
    // The room last asked of a destination folder, less what the copies
    // into it have taken since (rounded up generously), so that a tree of
    // many small files does not ask once per file. Emptied at each call.
    std::string roomFolder;
    uint64_t roomLeft = 0;
    // Whether this call's local copies start without a name (1), with a
    // temporary name (0), or not known yet (-1).
    int unnamed = -1;
    // Listings leave plain files' extra marks unread (a copy's listing).
    bool skipExtras = false;
    // The errno of the last copy that failed (GetSystemError).
    int systemError = 0;

    void SetCallbacks(UFileUtilProgressNotify* n, UFileUtilInquire* i)
    {
        notify = n != nullptr ? n : &defaultNotify;
        inquire = i != nullptr ? i : &defaultInquire;
    }

    // A new call starts with fresh progress and asks for room afresh.
    void Begin(int64_t newTotal)
    {
        total = newTotal;
        done = 0;
        roomFolder.clear();
        roomLeft = 0;
        unnamed = -1;
    }

    // `folderLength`: the folder is the first so many bytes of `path`.
    bool HasRoomFor(const std::string& path, size_t folderLength, int64_t length);

    // False (error 59) when the observer asks to stop.
    bool Advance(int64_t amount)
    {
        done += amount;
        if (notify->NoticeProgess(total, done) == 1)
        {
            error = FS_ERR_CANCELLED;
            return false;
        }
        return true;
    }

    // The folder itself; a delete that fails keeps its reason as the code.
    bool DeleteFolder(const std::string& folder)
    {
        UFsObj fs;
        if (fs.DeleteDir(folder.c_str()))
            return true;
        error = fs.GetErrorInfo();
        return false;
    }

    bool BuildItemList(const std::string& folderIn, ItemList& list, uint64_t& total);
    // Appends the folder's own item and its tree to `list`, each named below
    // `holder` (the item of the folder above, null at the top); the list is
    // left part-made on a failure.
    bool ListInto(const std::string& folderIn, const FileItem* holder, ItemList& list, uint64_t& total);
    bool BuildSourceLists(const std::vector<std::string>& sources, std::vector<ItemList>& lists, uint64_t& grand);
    // `listed`: the source's attributes as its listing found them, or null
    // to ask for them after the copy.
    bool CopyFileData(const std::string& dest, const std::string& source, const uint32_t* listed = nullptr,
                      const CopyPlace& place = CopyPlace());
    // Opens a new file beside `dest` for writing: one without a name where
    // the file system offers it (`temp` is then empty), else one under a
    // fresh temporary name, which `temp` holds.
    // `destSep`: LastSeparator(dest), which the caller has already found.
    bool OpenTemporary(const std::string& dest, size_t destSep, std::string& temp, UFile& out,
                       const ULocalFolder* in);
    // Gives the finished unnamed file its place: the name `dest` when that
    // is free, else a temporary name (in `temp`) to replace `dest` from.
    bool NameUnnamed(const std::string& dest, size_t destSep, std::string& temp, UFile& out, const ULocalFolder* in);
    // `in`: the open folder that holds both names, or null to go by the
    // paths.
    bool ReplaceWithTemporary(const std::string& temp, const std::string& dest, const ULocalFolder* in = nullptr);
    bool CopyItems(const std::string& destFolder, const std::vector<std::string>& sources);
    // The folder that holds a source of a copy or a move into `dest`
    // (`destBare`: without its trailing separator), in `holder`. False with
    // the reason for a source that is the destination itself, names nothing,
    // already stands in the destination, or is a folder the destination lies
    // in: a folder never goes into its own tree.
    bool HolderOfSource(const std::string& source, bool isFolder, const std::string& dest,
                        const std::string& destBare, std::string& holder);
    bool DeleteItems(const std::string& holder, const ItemList& list, size_t first, bool& keptAny, bool& keptFolder);
    // Deletes everything inside the folder (not the folder itself), one
    // step of progress an item; whatever the inquiry keeps fails the call
    // with FS_ERR_DIR_NOT_EMPTY.
    bool DeleteContents(const std::string& folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire);
    bool Move(const char* destFolder, UStringArray& sources);
    bool MoveOneFile(const std::string& target, const std::string& source, uint64_t size);

    // What to do with a source whose target already exists: the inquiry is
    // asked unless an earlier answer holds for all. A skipped source still
    // advances the progress by its size; a lone skipped file ends the call.
    enum class Existing
    {
        Replace,
        Skip,
        Done,
        Stop,
    };
    Existing AskAboutExisting(const std::string& target, const ItemList& list, size_t sourceCount,
                              UFileUtilInquire::Result& remembered);
};

bool UFileUtil::Impl::BuildItemList(const std::string& folderIn, ItemList& list, uint64_t& total)
{
    list.clear();
    total = 0;
    if (ListInto(folderIn, nullptr, list, total))
        return true;
    list.clear();
    total = 0;
    return false;
}

bool UFileUtil::Impl::ListInto(const std::string& folderIn, const FileItem* holder, ItemList& list, uint64_t& total)
{
    if (folderIn.size() > kMaxPathLen)
    {
        error = FS_ERR_NAME_TOO_LONG;
        return false;
    }
    std::string folder = WithoutTrailingSeparator(folderIn);
    char sep = SeparatorOf(folder);
    size_t last = LastSeparator(folder);
    // Each item is named below the listed folder's holder as it is made:
    // the holder's name and cuts, a separator, its own name.
    auto below = [sep](const FileItem* parent, const std::string& leaf, FileItem& item) {
        if (parent == nullptr)
        {
            item.name = leaf;
            return;
        }
        item.name.reserve(parent->name.size() + 1 + leaf.size());
        item.name.assign(parent->name);
        item.name += sep;
        item.name += leaf;
        item.cuts.reserve(parent->cuts.size() + 1);
        item.cuts.assign(parent->cuts.begin(), parent->cuts.end());
        item.cuts.push_back(parent->name.size());
    };
    const size_t ownAt = list.size();
    {
        FileItem own;
        below(holder, last == std::string::npos ? folder : folder.substr(last + 1), own);
        own.folder = true;
        own.size = kFolderSize;
        list.push_back(std::move(own));
    }
    total += kFolderSize;

    UFileFind find;
    find.SkipFileExtras(skipExtras);
    FS_NODE_DATA node;
    std::string pattern = folder + (folder.size() == 1 && EndsWithSeparator(folder) ? "" : std::string(1, sep)) + "*.*";
    if (!find.GetFirst(pattern.c_str(), node))
    {
        error = find.GetErrorCode();
        return false;
    }
    UFsObj fs;
    const FolderJoin joinChild(folder);
    do
    {
        if (IsDotEntry(node))
            continue;
        if (!fs.PathValid(folder.c_str(), BaseName(node.name).c_str()))
        {
            error = FS_ERR_INVALID_PATH;
            return false;
        }
        std::string child = joinChild(node.name);
        if (child.size() > kMaxPathLen)
        {
            error = FS_ERR_NAME_TOO_LONG;
            return false;
        }
        if (node.attributes & kFolderBit)
        {
            // The list grows inside: the folder's own item is copied first.
            const FileItem own = list[ownAt];
            if (!ListInto(child, &own, list, total))
                return false;
        }
        else if (!(node.attributes & kVolumeBit))
        {
            FileItem item;
            below(&list[ownAt], node.name, item);
            item.size = node.size;
            item.attributes = node.attributes;
            list.push_back(std::move(item));
            total += node.size;
        }
    } while (find.GetNext(node));
    if (!SearchEnded(find))
    {
        error = find.GetErrorCode();
        return false;
    }
    find.GetDone();
    return true;
}

bool UFileUtil::Impl::BuildSourceLists(const std::vector<std::string>& sources, std::vector<ItemList>& lists,
                                       uint64_t& grand)
{
    lists.clear();
    grand = 0;
    for (const std::string& sourceIn : sources)
    {
        if (sourceIn.size() > kMaxPathLen)
        {
            error = FS_ERR_NAME_TOO_LONG;
            break;
        }
        std::string source = WithoutTrailingSeparator(sourceIn);
        UFileFind find;
        find.SkipFileExtras(skipExtras);
        FS_NODE_DATA node;
        if (source.empty() || !find.GetFirst(source.c_str(), node))
        {
            error = source.empty() ? FS_ERR_INVALID_PATH : find.GetErrorCode();
            break;
        }
        find.GetDone();
        ItemList list;
        uint64_t total = 0;
        if (node.attributes & kFolderBit)
        {
            if (!BuildItemList(source, list, total))
                break;
        }
        else
        {
            size_t sep = LastSeparator(source);
            if ((node.attributes & kVolumeBit) || sep == std::string::npos || sep + 1 >= source.size())
            {
                error = FS_ERR_INVALID_PATH;
                break;
            }
            FileItem item;
            item.name = source.substr(sep + 1);
            item.size = node.size;
            item.attributes = node.attributes;
            list.push_back(item);
            total = node.size;
        }
        grand += total;
        lists.push_back(std::move(list));
    }
    if (lists.size() != sources.size())
    {
        lists.clear();
        grand = 0;
        return false;
    }
    return true;
}

bool UFileUtil::Impl::CopyFileData(const std::string& dest, const std::string& source, const uint32_t* listed,
                                   const CopyPlace& place)
{
    UFsObj fs;
    const bool inFolders = place.srcIn != nullptr;
    size_t srcSep = inFolders ? place.srcSep : LastSeparator(source);
    size_t dstSep = inFolders ? place.dstSep : LastSeparator(dest);
    // As UFsObj::PathValid(source folder, the destination's base name)
    // answers, measured on the paths themselves.
    const size_t srcFolderLength = HoldingFolderLength(source, srcSep);
    const std::string destBase = BaseName(dstSep == std::string::npos ? dest.c_str() : dest.c_str() + dstSep + 1);
    if (srcFolderLength == 0 || srcFolderLength + destBase.size() >= 256 || !fsposix::NameValid(destBase.c_str()))
    {
        error = FS_ERR_INVALID_PATH;
        return false;
    }
    // A file opened in its folder tells its length, and the extra marks its
    // listing left unread, from the open itself.
    const bool extrasUnread = listed != nullptr && (*listed & FS_NODE_EXTRAS_UNREAD) != 0;
    uint32_t opened = 0;
    int64_t length = -1;
    UFile in;
    if (!(place.srcIn != nullptr ? in.OpenIn(*place.srcIn, place.name, 0, length, extrasUnread ? &opened : nullptr)
                                 : in.Open(source.c_str(), 0)))
    {
        error = in.GetErrorInfo();
        return false;
    }
    if (dest == source)
    {
        error = FS_ERR_COPY_TO_ITSELF;
        return false;
    }
    if (place.srcIn == nullptr)
        length = in.GetLength();
    if (length < 0)
    {
        error = in.GetErrorInfo();
        return false;
    }
    // Room for the whole new file first: the old destination stays until
    // the new data is complete.
    // Asked of the folder: the destination itself usually does not exist
    // yet, and the query would first fail on it.
    if (!HasRoomFor(dest, HoldingFolderLength(dest, dstSep), length))
        return false;
    std::string temp;
    UFile out;
    if (!OpenTemporary(dest, dstSep, temp, out, place.dstIn))
        return false;
    // An unnamed file goes with its descriptor.
    auto cleanUp = [&]() {
        in.Close();
        out.Close();
        if (!temp.empty())
            UFsObj().DeleteFile(temp.c_str());
        return false;
    };
    // The kernel copies the data where it can (no trip through this
    // process, and a shared extent where the file system offers one); once
    // it cannot, the rest goes through a buffer made only then. Progress is
    // still told block by block.
    std::unique_ptr<unsigned char[]> buffer;
    bool inKernel = true;
    int64_t fullBlocks = length / kBlock;
    int32_t remainder = static_cast<int32_t>(length % kBlock);
    for (int64_t b = 0; b <= fullBlocks; ++b)
    {
        int32_t want = b < fullBlocks ? kBlock : remainder;
        int32_t copied = 0;
        if (inKernel)
        {
            const int64_t n = out.CopyFrom(in, want);
            if (n < 0)
            {
                error = out.GetErrorInfo();
                return cleanUp();
            }
            copied = static_cast<int32_t>(n);
            inKernel = copied == want;
        }
        if (copied < want)
        {
            if (!buffer)
            {
                buffer.reset(new (std::nothrow) unsigned char[kBlock]);
                if (!buffer)
                {
                    error = FS_ERR_NO_MEMORY;
                    return cleanUp();
                }
            }
            const int32_t rest = want - copied;
            int32_t got = in.Read(buffer.get(), rest);
            if (got != rest)
            {
                error = got < 0 ? in.GetErrorInfo() : FS_ERR_IO_FAULT;
                return cleanUp();
            }
            int32_t put = out.Write(buffer.get(), rest);
            if (put != rest)
            {
                error = out.GetErrorInfo();
                return cleanUp();
            }
        }
        if (!Advance(want))
            return cleanUp();
    }
    in.Close();
    // An unnamed file gets its name only now that its data is complete, in
    // the folder it was made in.
    const bool unnamedFile = temp.empty();
    const ULocalFolder* namedIn = unnamedFile ? place.dstIn : nullptr;
    auto removeName = [&](const std::string& path) {
        if (namedIn != nullptr)
            fsposix::DeleteFileIn(namedIn->Handle(), path.c_str() + LastSeparator(path) + 1);
        else
            UFsObj().DeleteFile(path.c_str());
    };
    if (unnamedFile && !NameUnnamed(dest, dstSep, temp, out, place.dstIn))
    {
        out.Close();
        return false;
    }
    if (!out.Close())
    {
        error = out.GetErrorInfo();
        removeName(temp.empty() ? dest : temp);
        return false;
    }
    if (!temp.empty() && !ReplaceWithTemporary(temp, dest, namedIn))
    {
        removeName(temp);
        return false;
    }
    // The destination is the new file made above: without attributes, and
    // writable as this process made it, so plain attributes need no call.
    // A local file's listing read the same attributes the query would, so
    // those stand; other media report theirs in a form of their own.
    uint32_t attributes = 0;
    if (extrasUnread && place.srcIn != nullptr)
        attributes = opened & FS_ATTR_MASK;
    else if (listed != nullptr && !extrasUnread && source[0] == '/')
        attributes = *listed & FS_ATTR_MASK;
    else if (!fs.GetAttributes(source.c_str(), attributes))
        attributes = 0;
    if (attributes != 0)
        fs.SetAttributes(dest.c_str(), attributes);
    return true;
}

bool UFileUtil::Impl::OpenTemporary(const std::string& dest, size_t destSep, std::string& temp, UFile& out,
                                    const ULocalFolder* in)
{
    // On the local file system the name is taken by creating the file
    // exclusively, so that no file is ever opened over one that appeared
    // after a check; a name in use moves on to the next. Other media are
    // asked whether the name is free first.
    const bool local = dest[0] == '/';
    // Better still, where the file system offers it, the new file has no
    // name at all until its data is complete: no temporary name to take,
    // none to rename from, none left behind by a copy that stops. Whether
    // such a file can be given a name is tried once per call, by naming it
    // as its folder (which exists, so nothing is made); a call that cannot
    // goes the named way throughout.
    temp.clear();
    if (local && unnamed != 0)
    {
        // The folder's path only where the open or the check needs it.
        const std::string folder = in == nullptr || unnamed < 0 ? HoldingFolder(dest, destSep) : std::string();
        if (in != nullptr ? out.OpenIn(*in, nullptr, kCreateUnnamed) : out.Open(folder.c_str(), kCreateUnnamed))
        {
            if (unnamed < 0)
                unnamed = !out.Link(folder.c_str()) && out.GetErrorInfo() == FS_ERR_ALREADY_EXISTS ? 1 : 0;
            if (unnamed == 1)
                return true;
            out.Close();
        }
        // The named way reports any fault of its own.
        unnamed = 0;
    }
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt)
    {
        if (!TemporaryCandidate(dest, pid, temp))
            break;
        if (local)
        {
            if (out.Open(temp.c_str(), kCreateNew))
                return true;
            if (out.GetErrorInfo() == FS_ERR_ALREADY_EXISTS)
                continue;
            error = out.GetErrorInfo();
            return false;
        }
        if (UPathTool::IsFileOrDir(temp) != 0)
            continue;
        if (out.Open(temp.c_str(), 0x301))
            return true;
        error = out.GetErrorInfo();
        return false;
    }
    error = FS_ERR_NAME_TOO_LONG;
    return false;
}

bool UFileUtil::Impl::NameUnnamed(const std::string& dest, size_t destSep, std::string& temp, UFile& out,
                                  const ULocalFolder* in)
{
    auto link = [&](const std::string& path) {
        const size_t sep = &path == &dest ? destSep : LastSeparator(path);
        return in != nullptr ? out.LinkIn(*in, path.c_str() + sep + 1) : out.Link(path.c_str());
    };
    if (link(dest))
        return true;
    if (out.GetErrorInfo() != FS_ERR_ALREADY_EXISTS)
    {
        error = out.GetErrorInfo();
        return false;
    }
    // Something holds the name: the file takes a temporary name first, one
    // that nothing holds (a link there is never followed), and replaces the
    // destination from there in one step.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt)
    {
        if (!TemporaryCandidate(dest, pid, temp))
            break;
        if (link(temp))
            return true;
        if (out.GetErrorInfo() != FS_ERR_ALREADY_EXISTS)
        {
            error = out.GetErrorInfo();
            temp.clear();
            return false;
        }
    }
    temp.clear();
    error = FS_ERR_NAME_TOO_LONG;
    return false;
}

bool UFileUtil::Impl::HasRoomFor(const std::string& path, size_t folderLength, int64_t length)
{
    // What a file of this length may take on disc: whole blocks and one
    // more for its entry, so the estimate errs on the short side.
    constexpr uint64_t kSlack = 4096;
    const uint64_t taken = (static_cast<uint64_t>(length) + kSlack - 1) / kSlack * kSlack + kSlack;
    // The folder is asked again whenever the estimate no longer shows
    // enough, so a shortage is only ever reported from a fresh answer.
    if (roomLeft >= taken && roomFolder.size() == folderLength && path.compare(0, folderLength, roomFolder) == 0)
    {
        roomLeft -= taken;
        return true;
    }
    roomFolder.clear();
    const std::string folder = path.substr(0, folderLength);
    UFsObj fs;
    uint32_t freeKib = 0;
    if (!fs.FreeSpace(folder.c_str(), freeKib))
    {
        error = fs.GetErrorInfo();
        return false;
    }
    if (static_cast<uint64_t>(freeKib) < static_cast<uint64_t>(length) / 1024)
    {
        error = FS_ERR_NO_SPACE;
        return false;
    }
    const uint64_t room = static_cast<uint64_t>(freeKib) * 1024;
    roomFolder = folder;
    roomLeft = room > taken ? room - taken : 0;
    return true;
}

bool UFileUtil::Impl::ReplaceWithTemporary(const std::string& temp, const std::string& dest, const ULocalFolder* in)
{
    // The complete copy now takes the destination's place: on the local
    // file system in one step; on a drive letter the old file goes only now
    // that the new data is complete.
    if (temp[0] == '/' && dest[0] == '/')
    {
        bool crossDevice = false;
        int32_t renameError = FS_ERR_NONE;
        if (in != nullptr ? fsposix::RenameReplaceIn(in->Handle(), temp.c_str() + LastSeparator(temp) + 1,
                                                     dest.c_str() + LastSeparator(dest) + 1, temp.c_str(), renameError)
                          : fsposix::RenameReplace(temp.c_str(), dest.c_str(), renameError, crossDevice))
            return true;
        error = UPathTool::IsFileOrDir(dest) == 1 ? FS_ERR_ALREADY_EXISTS : renameError;
        return false;
    }
    UFsObj fs;
    if (fs.IsFileExist(dest.c_str()))
    {
        ClearProtection(dest);
        if (!fs.DeleteFile(dest.c_str()))
        {
            error = fs.GetErrorInfo();
            return false;
        }
    }
    if (!fs.Rename(temp.c_str(), dest.c_str()))
    {
        error = fs.GetErrorInfo();
        return false;
    }
    return true;
}

UFileUtil::Impl::Existing UFileUtil::Impl::AskAboutExisting(const std::string& target, const ItemList& list,
                                                             size_t sourceCount, UFileUtilInquire::Result& remembered)
{
    UFsObj probe;
    bool exists = list.front().folder ? probe.IsDirExist(target.c_str()) : probe.IsFileExist(target.c_str());
    if (!exists)
        return Existing::Replace;
    if (remembered != UFileUtilInquire::RESULT_YES_TO_ALL && remembered != UFileUtilInquire::RESULT_NO_TO_ALL)
        remembered = inquire->ReplaceExistFile(target.c_str());
    if (remembered == UFileUtilInquire::RESULT_CANCEL)
    {
        error = FS_ERR_CANCELLED;
        return Existing::Stop;
    }
    if (remembered != UFileUtilInquire::RESULT_NO && remembered != UFileUtilInquire::RESULT_NO_TO_ALL)
        return Existing::Replace;
    if (sourceCount == 1 && !list.front().folder)
        return Existing::Done;
    uint64_t skipped = 0;
    for (const FileItem& item : list)
        skipped += item.size;
    return Advance(static_cast<int64_t>(skipped)) ? Existing::Skip : Existing::Stop;
}

bool UFileUtil::Impl::CopyItems(const std::string& destIn, const std::vector<std::string>& sources)
{
    if (destIn.empty() || sources.empty())
    {
        error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    UFsObj fs;
    if (!fs.IsDirExist(destIn.c_str()))
    {
        error = FS_ERR_NOT_EXIST;
        return false;
    }
    std::vector<ItemList> lists;
    uint64_t grand = 0;
    // Each file's extra marks come from the file the copy opens.
    skipExtras = true;
    const bool listed = BuildSourceLists(sources, lists, grand);
    skipExtras = false;
    if (!listed)
        return false;
    Begin(static_cast<int64_t>(grand));
    UFileUtilInquire::Result remembered = UFileUtilInquire::RESULT_NO;
    std::string destBare = WithoutTrailingSeparator(destIn);
    if (destIn.size() + 3 > kMaxPathLen)
    {
        error = FS_ERR_NAME_TOO_LONG;
        return false;
    }
    for (size_t s = 0; s < sources.size(); ++s)
    {
        const ItemList& list = lists[s];
        std::string source = WithoutTrailingSeparator(sources[s]);
        std::string holder;
        if (!HolderOfSource(source, list.front().folder, destIn, destBare, holder))
            return false;
        std::string target = Join(destIn, list.front().name);
        if (target.size() > kMaxPathLen)
        {
            error = FS_ERR_NAME_TOO_LONG;
            return false;
        }
        switch (AskAboutExisting(target, list, sources.size(), remembered))
        {
        case Existing::Replace:
            break;
        case Existing::Skip:
            continue;
        case Existing::Done:
            return true;
        case Existing::Stop:
            return false;
        }
        // Folders this copy made, so that a copy that stops takes back
        // those it left empty; what was copied stays.
        std::vector<std::string> made;
        auto stop = [&made]() {
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                UFsObj().DeleteDir(it->c_str());
            return false;
        };
        // Between local folders each item is reached through the folders
        // above it, held open (a source folder that cannot be opened so
        // is read by its path, as before).
        FolderChain sourceChain;
        FolderChain destChain;
        if (holder[0] == '/' && destIn[0] == '/' && destChain.Start(destBare))
            sourceChain.Start(holder);
        const FolderJoin joinFrom(holder);
        const FolderJoin joinTo(destIn);
        // Kept from item to item, so that their room is reused.
        std::string from;
        std::string to;
        std::vector<std::string> parts;
        for (const FileItem& item : list)
        {
            joinFrom.Into(from, item.name);
            joinTo.ItemInto(to, item);
            if (from.size() > kMaxPathLen || to.size() > kMaxPathLen)
            {
                error = FS_ERR_NAME_TOO_LONG;
                return stop();
            }
            const ULocalFolder* destHolder = nullptr;
            if (destChain.Started())
            {
                ItemParts(item, parts);
                destHolder = destChain.Reach(parts, parts.size() - 1, error);
                if (destHolder == nullptr)
                    return stop();
            }
            if (item.folder)
            {
                UFsObj maker;
                if (destHolder != nullptr ? maker.MakerDirIn(*destHolder, to.c_str()) : maker.MakerDir(to.c_str()))
                {
                    made.push_back(to);
                }
                else if (maker.GetErrorInfo() != FS_ERR_ALREADY_EXISTS)
                {
                    error = maker.GetErrorInfo();
                    return stop();
                }
                if (!Advance(static_cast<int64_t>(kFolderSize)))
                    return stop();
            }
            else
            {
                CopyPlace place;
                if (destHolder != nullptr && sourceChain.Started())
                {
                    int32_t ignored = FS_ERR_NONE;
                    place.srcIn = sourceChain.Reach(parts, parts.size() - 1, ignored);
                    place.dstIn = place.srcIn != nullptr ? destHolder : nullptr;
                    place.name = parts.back().c_str();
                    place.srcSep = from.size() - parts.back().size() - 1;
                    place.dstSep = to.size() - parts.back().size() - 1;
                }
                if (!CopyFileData(to, from, &item.attributes, place))
                    return stop();
            }
        }
    }
    return true;
}

bool UFileUtil::Impl::HolderOfSource(const std::string& source, bool isFolder, const std::string& dest,
                                     const std::string& destBare, std::string& holder)
{
    if (source == destBare)
    {
        error = FS_ERR_COPY_TO_ITSELF;
        return false;
    }
    size_t sep = LastSeparator(source);
    if (sep == std::string::npos || sep + 1 >= source.size())
    {
        error = FS_ERR_INVALID_PATH;
        return false;
    }
    holder = HoldingFolder(source, sep);
    if (holder == destBare || holder == dest ||
        (isFolder && destBare.compare(0, source.size() + 1, source + SeparatorOf(source)) == 0))
    {
        error = FS_ERR_COPY_TO_ITSELF;
        return false;
    }
    return true;
}

bool UFileUtil::Impl::DeleteContents(const std::string& folder, UFileUtilProgressNotify* notify,
                                     UFileUtilInquire* inquire)
{
    SetCallbacks(notify, inquire);
    done = 0;
    ItemList list;
    uint64_t size = 0;
    if (!BuildItemList(folder, list, size))
        return false;
    total = static_cast<int64_t>(list.size());
    size_t sep = LastSeparator(folder);
    if (sep == std::string::npos || sep + 1 >= folder.size())
    {
        error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    bool keptAny = false;
    bool keptFolder = false;
    if (!DeleteItems(HoldingFolder(folder, sep), list, 1, keptAny, keptFolder))
        return false;
    if (keptAny)
    {
        error = FS_ERR_DIR_NOT_EMPTY;
        return false;
    }
    return true;
}

bool UFileUtil::Impl::DeleteItems(const std::string& holder, const ItemList& list, size_t first, bool& keptAny,
                                  bool& keptFolder)
{
    keptAny = false;
    keptFolder = false;
    std::vector<std::string> kept;
    for (const FileItem& item : list)
        if (item.folder)
            ClearProtection(Join(holder, item.name));
    UFileUtilInquire::Result remembered = UFileUtilInquire::RESULT_NO;
    bool asked = false;
    for (size_t i = list.size(); i-- > first;)
    {
        const FileItem& item = list[i];
        std::string path = Join(holder, item.name);
        UFsObj fs;
        if (item.folder)
        {
            std::string inside = path + SeparatorOf(path);
            bool holdsKept = false;
            for (const std::string& k : kept)
                if (k.compare(0, inside.size(), inside) == 0)
                    holdsKept = true;
            if (holdsKept)
            {
                // A folder that still holds a file the user chose to keep stays too.
                kept.push_back(path);
                keptFolder = true;
            }
            else if (!fs.DeleteDir(path.c_str()))
            {
                error = fs.GetErrorInfo();
                return false;
            }
        }
        else
        {
            uint32_t attributes = 0;
            fs.GetAttributes(path.c_str(), attributes);
            bool keep = false;
            if (IsProtected(attributes))
            {
                if (!asked || (remembered != UFileUtilInquire::RESULT_YES_TO_ALL &&
                               remembered != UFileUtilInquire::RESULT_NO_TO_ALL))
                {
                    remembered = inquire->DelReadOnlyFile(path.c_str());
                    asked = true;
                }
                if (remembered == UFileUtilInquire::RESULT_CANCEL)
                {
                    error = FS_ERR_CANCELLED;
                    return false;
                }
                keep = remembered == UFileUtilInquire::RESULT_NO || remembered == UFileUtilInquire::RESULT_NO_TO_ALL;
            }
            if (keep)
            {
                kept.push_back(path);
                keptAny = true;
            }
            else
            {
                ClearProtection(path);
                if (!fs.DeleteFile(path.c_str()))
                {
                    error = fs.GetErrorInfo();
                    return false;
                }
            }
        }
        if (!Advance(1))
            return false;
    }
    return true;
}

bool UFileUtil::Impl::MoveOneFile(const std::string& target, const std::string& source, uint64_t size)
{
    // Only local paths can be renamed across folders in one step here; a
    // drive letter's files are copied and deleted.
    bool crossDevice = source[0] != '/' || target[0] != '/' || !fsposix::SameDevice(source.c_str(), target.c_str());
    if (!crossDevice)
    {
        int32_t renameError = FS_ERR_NONE;
        if (fsposix::RenameReplace(source.c_str(), target.c_str(), renameError, crossDevice))
            return Advance(static_cast<int64_t>(size));
        if (!crossDevice)
        {
            error = renameError;
            return false;
        }
    }
    // Another file system: copy the data, then remove the source.
    if (!CopyFileData(target, source))
        return false;
    UFsObj fs;
    if (!fs.DeleteFile(source.c_str()))
    {
        if (!ClearProtection(source) || !fs.DeleteFile(source.c_str()))
        {
            error = fs.GetErrorInfo();
            return false;
        }
    }
    return true;
}

bool UFileUtil::Impl::Move(const char* destFolder, UStringArray& sourceArray)
{
    if (destFolder == nullptr || sourceArray.size() == 0)
    {
        error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    UFsObj fs;
    if (!fs.IsDirExist(destFolder))
    {
        error = FS_ERR_NOT_EXIST;
        return false;
    }
    std::vector<std::string> sources;
    for (int i = 0; i < sourceArray.size(); ++i)
        sources.emplace_back(sourceArray[i]);
    std::vector<ItemList> lists;
    uint64_t grand = 0;
    if (!BuildSourceLists(sources, lists, grand))
        return false;
    Begin(static_cast<int64_t>(grand));
    UFileUtilInquire::Result remembered = UFileUtilInquire::RESULT_NO;
    std::string dest(destFolder);
    std::string destBare = WithoutTrailingSeparator(dest);
    for (size_t s = 0; s < sources.size(); ++s)
    {
        const ItemList& list = lists[s];
        std::string source = WithoutTrailingSeparator(sources[s]);
        std::string holder;
        if (!HolderOfSource(source, list.front().folder, dest, destBare, holder))
            return false;
        std::string target = Join(dest, list.front().name);
        switch (AskAboutExisting(target, list, sources.size(), remembered))
        {
        case Existing::Replace:
            break;
        case Existing::Skip:
            continue;
        case Existing::Done:
            return true;
        case Existing::Stop:
            return false;
        }
        const FolderJoin joinFrom(holder);
        const FolderJoin joinTo(dest);
        for (size_t i = list.size(); i-- > 0;)
        {
            const FileItem& item = list[i];
            std::string from = joinFrom(item.name);
            std::string to = joinTo.Item(item);
            if (from.size() > kMaxPathLen || to.size() > kMaxPathLen)
            {
                error = FS_ERR_NAME_TOO_LONG;
                return false;
            }
            if (item.folder)
            {
                UFsObj folderObj;
                if (!folderObj.IsDirExist(to.c_str()) && !owner->RecurBuildDir(to.c_str()))
                {
                    error = owner->GetErrorCode();
                    return false;
                }
                if (!folderObj.DeleteDir(from.c_str()))
                {
                    error = folderObj.GetErrorInfo();
                    return false;
                }
                if (!Advance(static_cast<int64_t>(item.size)))
                    return false;
            }
            else
            {
                size_t toSep = LastSeparator(to);
                std::string toFolder = HoldingFolder(to, toSep);
                UFsObj folderObj;
                if (!folderObj.IsDirExist(toFolder.c_str()) && !owner->RecurBuildDir(toFolder.c_str()))
                {
                    error = owner->GetErrorCode();
                    return false;
                }
                if (!MoveOneFile(to, from, item.size))
                    return false;
            }
        }
    }
    return true;
}

UFileUtil::UFileUtil() : m_pImpl(new Impl)
{
    m_pImpl->owner = this;
}

UFileUtil::~UFileUtil()
{
    delete m_pImpl;
}

int32_t UFileUtil::GetErrorCode() const
{
    return m_pImpl->error;
}

bool UFileUtil::CalcFileSize(const UString& path, uint32_t& count, uint64_t& size)
{
    return CalcFileSize(path.CStr(), count, size);
}

bool UFileUtil::CalcFileSize(const char* path, uint32_t& count, uint64_t& size)
{
    if (path == nullptr)
        return false;
    std::string bare = WithoutTrailingSeparator(path);
    UFileFind find;
    FS_NODE_DATA node;
    if (!find.GetFirst(bare.c_str(), node))
    {
        m_pImpl->error = find.GetErrorCode();
        return false;
    }
    find.GetDone();
    if (node.attributes & kFolderBit)
    {
        ItemList list;
        uint64_t total = 0;
        if (!m_pImpl->BuildItemList(bare, list, total))
            return false;
        count = 0;
        for (const FileItem& item : list)
            if (!item.folder)
                ++count;
        size = total;
        return true;
    }
    if (node.attributes & kVolumeBit)
    {
        m_pImpl->error = FS_ERR_INVALID_PATH;
        return false;
    }
    count = 1;
    size = node.size;
    return true;
}

bool UFileUtil::CopyOneFile(const UString& dest, const UString& source, UFileUtilProgressNotify* notify,
                            UFileUtilInquire* inquire)
{
    return CopyOneFile(dest.CStr(), source.CStr(), notify, inquire);
}

bool UFileUtil::CopyOneFile(const char* dest, const char* source, UFileUtilProgressNotify* notify,
                            UFileUtilInquire* inquire)
{
    // The errno of the call that failed the copy, when it is what the code
    // says; a refusal of the layer's own (no room asked of the folder, a
    // folder in the way) stands for the errno of its code.
    errno = 0;
    const bool copied = CopyOneFileData(dest, source, notify, inquire);
    const int error = errno;
    m_pImpl->systemError = 0;
    if (!copied)
        m_pImpl->systemError = error != 0 && fsposix::ErrorFromErrno(error) == m_pImpl->error
                                   ? error
                                   : ErrnoOfCode(m_pImpl->error);
    return copied;
}

int UFileUtil::ErrnoOfCode(int32_t code)
{
    switch (code)
    {
    case FS_ERR_NO_SPACE:
        return ENOSPC;
    case FS_ERR_WRITE_PROTECTED:
        return EROFS;
    case FS_ERR_IO_FAULT:
        return EIO;
    case FS_ERR_NO_MEMORY:
        return ENOMEM;
    case FS_ERR_NOT_EXIST:
        return ENOENT;
    case FS_ERR_NAME_TOO_LONG:
        return ENAMETOOLONG;
    case FS_ERR_FOLDER_IN_THE_WAY:
        return EISDIR;
    case FS_ERR_ALREADY_EXISTS:
    case FS_ERR_FILE_EXISTS:
        return EEXIST;
    case FS_ERR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case FS_ERR_OPEN_FAILED:
        return EMFILE;
    case FS_ERR_INVALID_DRIVE:
        return ENODEV;
    case FS_ERR_CANCELLED:
        return ECANCELED;
    default:
        return 0;
    }
}

int UFileUtil::GetSystemError() const
{
    return m_pImpl->systemError;
}

bool UFileUtil::CopyOneFileData(const char* dest, const char* source, UFileUtilProgressNotify* notify,
                                UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (dest == nullptr || source == nullptr)
    {
        d.error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    d.SetCallbacks(notify, inquire);
    UFsObj fs;
    if (!fs.IsFileExist(source))
    {
        d.error = fs.GetErrorInfo();
        return false;
    }
    UFileFind find;
    FS_NODE_DATA node;
    if (!find.GetFirst(source, node))
    {
        d.error = find.GetErrorCode();
        return false;
    }
    find.GetDone();
    UFsObj probe;
    if (probe.IsDirExist(dest))
    {
        d.error = FS_ERR_FOLDER_IN_THE_WAY;
        return false;
    }
    if (probe.IsFileExist(dest))
    {
        UFileUtilInquire::Result answer = d.inquire->ReplaceExistFile(dest);
        if (answer == UFileUtilInquire::RESULT_NO || answer == UFileUtilInquire::RESULT_NO_TO_ALL ||
            answer == UFileUtilInquire::RESULT_CANCEL)
        {
            d.error = FS_ERR_CANCELLED;
            return false;
        }
    }
    d.Begin(static_cast<int64_t>(node.size));
    return d.CopyFileData(dest, source);
}

bool UFileUtil::CopyFile(const UString& destFolder, const UString* sources, int count,
                         UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (destFolder.IsEmpty() || sources == nullptr || count <= 0)
    {
        d.error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.emplace_back(sources[i].CStr());
    d.SetCallbacks(notify, inquire);
    return d.CopyItems(destFolder.CStr(), list);
}

bool UFileUtil::CopyFile(const char* destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                         UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (destFolder == nullptr || sources.size() == 0)
    {
        d.error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::vector<std::string> list;
    for (int i = 0; i < sources.size(); ++i)
        list.emplace_back(sources[i]);
    d.SetCallbacks(notify, inquire);
    return d.CopyItems(destFolder, list);
}

bool UFileUtil::CopyFile(const char* destFolder, const char** sources, int count, UFileUtilProgressNotify* notify,
                         UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (destFolder == nullptr || sources == nullptr || count <= 0)
    {
        d.error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
    {
        if (sources[i] == nullptr)
        {
            d.error = FS_ERR_INVALID_PATH;
            return false;
        }
        list.emplace_back(sources[i]);
    }
    d.SetCallbacks(notify, inquire);
    return d.CopyItems(destFolder, list);
}

bool UFileUtil::CopyOneDir(const UString& destFolder, const UString& sourceFolder, UFileUtilProgressNotify* notify,
                           UFileUtilInquire* inquire)
{
    return CopyOneDir(destFolder.CStr(), sourceFolder.CStr(), notify, inquire);
}

bool UFileUtil::CopyOneDir(const char* destFolder, const char* sourceFolder, UFileUtilProgressNotify* notify,
                           UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (destFolder == nullptr || sourceFolder == nullptr)
        return false;
    UFsObj fs;
    if (!fs.IsDirExist(destFolder) || !fs.IsDirExist(sourceFolder))
    {
        d.error = fs.GetErrorInfo();
        return false;
    }
    d.SetCallbacks(notify, inquire);
    return d.CopyItems(destFolder, {std::string(sourceFolder)});
}

namespace
{
bool AllAlnum(const char* text)
{
    if (text == nullptr || *text == '\0')
        return false;
    for (const char* p = text; *p != '\0'; ++p)
        if (!UString::IsAlpha(*p) && !UString::IsDigit(*p))
            return false;
    return true;
}

void UpperAscii(char* text)
{
    for (char* p = text; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
}
} // namespace

bool UFileUtil::GetFileList(const UString& folder, UStringArray& out)
{
    return GetFileList(folder.CStr(), out);
}

bool UFileUtil::GetFileList(const char* folderIn, UStringArray& out)
{
    if (folderIn == nullptr)
        return false;
    out.clear();
    std::string folder = WithoutTrailingSeparator(folderIn);
    char sep = SeparatorOf(folder);
    size_t last = LastSeparator(folder);
    std::string prefix = last == std::string::npos ? std::string() : folder.substr(0, last + 1);
    std::vector<std::string> queue{last == std::string::npos ? folder : folder.substr(last + 1)};
    UFsObj fs;
    for (size_t q = 0; q < queue.size(); ++q)
    {
        std::string entry = queue[q];
        std::string here = prefix + entry;
        UFileFind find;
        FS_NODE_DATA node;
        if (!find.GetFirst((here + sep + "*.*").c_str(), node))
        {
            m_pImpl->error = find.GetErrorCode();
            return false;
        }
        do
        {
            if (IsDotEntry(node))
                continue;
            if (!fs.PathValid(here.c_str(), BaseName(node.name).c_str()))
            {
                m_pImpl->error = FS_ERR_INVALID_PATH;
                return false;
            }
            std::string child = entry + sep + node.name;
            if (prefix.size() + child.size() > kMaxPathLen)
            {
                m_pImpl->error = FS_ERR_NAME_TOO_LONG;
                return false;
            }
            if (node.attributes & kFolderBit)
                queue.push_back(child);
            else if (!(node.attributes & kVolumeBit))
                out.insert(UString((prefix + child).c_str()));
        } while (find.GetNext(node));
        if (!SearchEnded(find))
        {
            m_pImpl->error = find.GetErrorCode();
            return false;
        }
    }
    return true;
}

bool UFileUtil::GetSubDir(const UString& folder, UStringArray& out)
{
    return GetSubDir(folder.CStr(), out);
}

bool UFileUtil::GetSubDir(const char* folder, UStringArray& out)
{
    if (folder == nullptr)
        return false;
    UFsObj fs;
    if (!fs.IsDirExist(folder))
        return false;
    UFileFind find;
    FS_NODE_DATA node;
    if (!find.GetFirst(Join(folder, "*.*").c_str(), node))
        return false;
    do
    {
        if ((node.attributes & kFolderBit) && !IsDotEntry(node))
            out.insert(UString(node.name));
    } while (find.GetNext(node));
    if (!SearchEnded(find))
    {
        m_pImpl->error = find.GetErrorCode();
        return false;
    }
    return true;
}

bool UFileUtil::GetSubFile(const UString& folder, UStringArray& out)
{
    if (folder.IsEmpty())
        return false;
    return BuildDirFileSet(folder.CStr(), out, nullptr);
}

bool UFileUtil::GetSubFile(const char* folder, UStringArray& out)
{
    return BuildDirFileSet(folder, out, nullptr);
}

bool UFileUtil::BuildDirFileSet(const UString& folder, UStringArray& out, const UString& filter)
{
    return BuildDirFileSet(folder.CStr(), out, filter.CStr());
}

bool UFileUtil::BuildDirFileSet(const char* folder, UStringArray& out, const char* filter)
{
    if (folder == nullptr || folder[0] == '\0')
        return false;
    char entries[9][8] = {};
    int count = 0;
    if (filter != nullptr)
    {
        char copy[256];
        std::snprintf(copy, sizeof(copy), "%s", filter);
        if (!ParseFilter(copy, count, entries))
        {
            m_pImpl->error = FS_ERR_FAILED;
            return false;
        }
    }
    if (std::strlen(folder) > kMaxPathLen)
    {
        m_pImpl->error = FS_ERR_NAME_TOO_LONG;
        return false;
    }
    UFsObj fs;
    if (!fs.IsDirExist(folder))
        return false;
    UFileFind find;
    FS_NODE_DATA node;
    if (!find.GetFirst(Join(folder, "*.*").c_str(), node))
    {
        if (find.GetErrorCode() == FS_ERR_NOT_EXIST)
            return true;
        m_pImpl->error = find.GetErrorCode();
        return false;
    }
    do
    {
        if (node.attributes & (kFolderBit | kVolumeBit))
            continue;
        if (filter != nullptr)
        {
            bool match = false;
            for (int i = 0; i < count && !match; ++i)
                match = ::strcasecmp(node.extension, std::string(entries[i], ::strnlen(entries[i], 8)).c_str()) == 0;
            if (!match)
                continue;
        }
        if (!fs.PathValid(folder, BaseName(node.name).c_str()))
            continue;
        out.insert(UString(Join(folder, node.name).c_str()));
    } while (find.GetNext(node));
    if (!SearchEnded(find))
    {
        m_pImpl->error = find.GetErrorCode();
        return false;
    }
    return true;
}

bool UFileUtil::ParseFilter(UString& filter, int& count, UStringArray& out)
{
    if (filter.IsEmpty())
        return false;
    filter.ToUpper();
    count = 0;
    int bar = filter.Find('|');
    if (bar < 0)
        return false;
    UString first = filter.SubString(0, bar);
    if (first.IsEmpty() || !AllAlnum(first.CStr()))
        return false;
    out.insert(first);
    count = 1;
    int start = bar + 1;
    while (count < 9 && start < filter.Length())
    {
        int next = filter.Find('|', start);
        UString entry = filter.SubString(start, next < 0 ? -1 : next - start);
        if (entry.IsEmpty() || !AllAlnum(entry.CStr()))
            break;
        out.insert(entry);
        ++count;
        if (next < 0)
            break;
        start = next + 1;
    }
    return true;
}

bool UFileUtil::ParseFilter(char* filter, int& count, char entries[9][8])
{
    if (filter == nullptr || filter[0] == '\0')
        return false;
    count = 0;
    char* context = nullptr;
    char* token = ::strtok_r(filter, "|", &context);
    if (token == nullptr || !AllAlnum(token))
        return false;
    UpperAscii(token);
    std::strncpy(entries[0], token, 8);
    count = 1;
    while (count < 9 && (token = ::strtok_r(nullptr, "|", &context)) != nullptr)
    {
        if (!AllAlnum(token))
            return true;
        UpperAscii(token);
        std::strncpy(entries[count], token, 8);
        ++count;
    }
    return true;
}

bool UFileUtil::IsDirEmpty(const UString& folder)
{
    return IsDirEmpty(folder.CStr());
}

bool UFileUtil::IsDirEmpty(const char* folder)
{
    if (folder == nullptr)
        return false;
    UFsObj fs;
    if (!fs.IsDirExist(folder))
        return true;
    UFileFind find;
    FS_NODE_DATA node;
    if (!find.GetFirst(Join(folder, "*.*").c_str(), node))
        return true;
    do
    {
        if (!IsDotEntry(node) && !(node.attributes & kVolumeBit))
            return false;
    } while (find.GetNext(node));
    return true;
}

bool UFileUtil::GetFilePath(const UString& path, UString& out)
{
    char buffer[4096];
    if (path.Length() >= static_cast<int>(sizeof(buffer)) || !GetFilePath(path.CStr(), buffer))
        return false;
    out = buffer;
    return true;
}

bool UFileUtil::GetFilePath(const char* path, char* out)
{
    if (path == nullptr || out == nullptr)
        return false;
    std::string text(path);
    size_t sep = LastSeparator(text);
    if (sep == std::string::npos)
        return false;
    std::string folder = HoldingFolder(text, sep);
    if (folder == "\\")
        folder.clear();
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}

bool UFileUtil::RecurBuildDir(const UString& folder)
{
    return RecurBuildDir(folder.CStr());
}

bool UFileUtil::RecurBuildDir(const char* folder)
{
    if (folder == nullptr)
        return false;
    if (UPathTool::IsRoot(folder))
        return true;
    size_t len = std::strlen(folder);
    if (len <= 1)
        return false;
    if (len > kMaxPathLen)
    {
        m_pImpl->error = FS_ERR_NAME_TOO_LONG;
        return false;
    }
    char sep = SeparatorOf(folder);
    const char* first = fslink::StrChr(folder, sep);
    if (first == nullptr)
        return false;
    const char* p = first + 1;
    while (*p != '\0')
    {
        const char* next = fslink::StrChr(p, sep);
        std::string prefix = next == nullptr ? std::string(folder) : std::string(folder, static_cast<size_t>(next - folder));
        if (UPathTool::IsFileOrDir(prefix) == 0)
        {
            UFsObj fs;
            if (!fs.MakerDir(prefix.c_str()))
            {
                m_pImpl->error = fs.GetErrorInfo();
                return false;
            }
        }
        if (next == nullptr)
            break;
        p = next + 1;
    }
    return true;
}

bool UFileUtil::MakeDirForFullPathFileName(const UString& path)
{
    return MakeDirForFullPathFileName(path.CStr());
}

bool UFileUtil::MakeDirForFullPathFileName(const char* path)
{
    if (path == nullptr || std::strlen(path) > kMaxPathLen)
        return false;
    char folder[256];
    if (!UPathTool::GetDirFromPath(path, folder) || folder[0] == '\0')
        return false;
    return RecurBuildDir(folder);
}

bool UFileUtil::DeleteFile(const UString& path)
{
    return DeleteFile(path.CStr());
}

bool UFileUtil::DeleteFile(const char* path)
{
    if (path == nullptr)
        return false;
    std::string item;
    UFsObj fs;
    if (!UPathTool::GetLastItemFromPath(path, item) || !fs.PathValid(path, BaseName(item.c_str()).c_str()))
    {
        m_pImpl->error = FS_ERR_INVALID_PATH;
        return false;
    }
    if (fs.DeleteFile(path))
        return true;
    // A delete that fails leaves its own reason, never the code of an
    // earlier success.
    int32_t firstError = fs.GetErrorInfo();
    uint32_t attributes = 0;
    if (!fs.GetAttributes(path, attributes))
    {
        m_pImpl->error = firstError;
        return false;
    }
    UFsObj::BuildDelAttribute(attributes);
    fs.SetAttributes(path, attributes);
    if (fs.DeleteFile(path))
        return true;
    m_pImpl->error = fs.GetErrorInfo();
    return false;
}

bool UFileUtil::DelFile(const UString& path, UFileUtilInquire* inquire)
{
    return DelFile(path.CStr(), inquire);
}

bool UFileUtil::DelFile(const char* path, UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (path == nullptr)
        return false;
    std::string item;
    UFsObj fs;
    if (!UPathTool::GetLastItemFromPath(path, item) || !fs.PathValid(path, BaseName(item.c_str()).c_str()))
    {
        d.error = FS_ERR_INVALID_PATH;
        return false;
    }
    if (fs.DeleteFile(path))
        return true;
    if (fs.GetErrorInfo() != FS_ERR_READ_ONLY)
    {
        d.error = fs.GetErrorInfo();
        return false;
    }
    UFileUtilInquire* ask = inquire != nullptr ? inquire : &d.defaultInquire;
    UFileUtilInquire::Result answer = ask->DelReadOnlyFile(path);
    if (answer != UFileUtilInquire::RESULT_YES && answer != UFileUtilInquire::RESULT_YES_TO_ALL)
    {
        d.error = FS_ERR_CANCELLED;
        return false;
    }
    ClearProtection(path);
    if (!fs.DeleteFile(path))
    {
        d.error = fs.GetErrorInfo();
        return false;
    }
    return true;
}

bool UFileUtil::PreWrite(const UString& path, UFileUtilInquire* inquire, int32_t kibNeeded)
{
    return PreWrite(path.CStr(), inquire, kibNeeded);
}

bool UFileUtil::PreWrite(const char* path, UFileUtilInquire* inquire, int32_t kibNeeded)
{
    Impl& d = *m_pImpl;
    std::string item;
    UFsObj fs;
    if (path == nullptr || !UPathTool::GetLastItemFromPath(path, item) || item.size() < 5 ||
        !fs.PathValid(path, item.substr(0, item.size() - 4).c_str()))
    {
        d.error = FS_ERR_INVALID_PATH;
        return false;
    }
    UFsObj probe;
    if (probe.IsFileExist(path))
    {
        UFileUtilInquire* ask = inquire != nullptr ? inquire : &d.defaultInquire;
        UFileUtilInquire::Result answer = ask->ReplaceExistFile(path);
        if (answer != UFileUtilInquire::RESULT_YES && answer != UFileUtilInquire::RESULT_YES_TO_ALL)
        {
            d.error = FS_ERR_FILE_EXISTS;
            return false;
        }
        uint32_t attributes = 0;
        fs.GetAttributes(path, attributes);
        if (attributes & 0x01)
        {
            d.error = FS_ERR_READ_ONLY;
            return false;
        }
        if (attributes & (0x02 | 0x04))
            ClearProtection(path);
        if (!fs.DeleteFile(path))
        {
            d.error = fs.GetErrorInfo();
            return false;
        }
    }
    if (kibNeeded < 1)
        return true;
    uint32_t freeKib = 0;
    if (!fs.FreeSpace(path, freeKib))
    {
        d.error = fs.GetErrorInfo();
        return false;
    }
    if (freeKib >= static_cast<uint32_t>(kibNeeded))
        return true;
    d.error = FS_ERR_NO_SPACE;
    return false;
}

bool UFileUtil::DelOneDir(const UString& folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    return DelOneDir(folder.CStr(), notify, inquire);
}

bool UFileUtil::DelOneDir(const char* folderIn, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (folderIn == nullptr)
        return false;
    std::string folder = WithoutTrailingSeparator(folderIn);
    UFsObj fs;
    if (!fs.IsDirExist(folder.c_str()))
        return true;
    if (IsDirEmpty(folder.c_str()))
        return d.DeleteFolder(folder);
    if (!d.DeleteContents(folder, notify, inquire))
        return false;
    return d.DeleteFolder(folder);
}

bool UFileUtil::DelOneSubDir(const UString& folder, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    return DelOneSubDir(folder.CStr(), notify, inquire);
}

bool UFileUtil::DelOneSubDir(const char* folderIn, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (folderIn == nullptr)
    {
        d.error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::string folder = WithoutTrailingSeparator(folderIn);
    if (IsDirEmpty(folder.c_str()))
        return true;
    return d.DeleteContents(folder, notify, inquire);
}

bool UFileUtil::DelTree(const UString* paths, int count, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    if (paths == nullptr || count <= 0)
    {
        m_pImpl->error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::vector<const char*> list;
    for (int i = 0; i < count; ++i)
        list.push_back(paths[i].CStr());
    return DelTree(list.data(), count, notify, inquire);
}

bool UFileUtil::DelTree(const char** paths, int count, UFileUtilProgressNotify* notify, UFileUtilInquire* inquire)
{
    Impl& d = *m_pImpl;
    if (paths == nullptr || count <= 0)
    {
        d.error = FS_ERR_BAD_ARGUMENT;
        return false;
    }
    std::vector<std::string> sources;
    for (int i = 0; i < count; ++i)
    {
        char item[256];
        if (paths[i] == nullptr || std::strlen(paths[i]) > kMaxPathLen || UPathTool::IsRoot(paths[i]) ||
            !UPathTool::GetFileFromPath(paths[i], item))
        {
            d.error = FS_ERR_BAD_ARGUMENT;
            return false;
        }
        sources.emplace_back(paths[i]);
    }
    d.SetCallbacks(notify, inquire);
    std::vector<ItemList> lists;
    uint64_t grand = 0;
    if (!d.BuildSourceLists(sources, lists, grand))
        return false;
    int64_t items = 0;
    for (const ItemList& list : lists)
        items += static_cast<int64_t>(list.size());
    d.total = items;
    d.done = 0;
    bool keptAny = false;
    for (size_t s = 0; s < sources.size(); ++s)
    {
        std::string source = WithoutTrailingSeparator(sources[s]);
        size_t sep = LastSeparator(source);
        if (sep == std::string::npos || sep + 1 >= source.size())
        {
            d.error = FS_ERR_BAD_ARGUMENT;
            return false;
        }
        bool keptFile = false;
        bool keptFolder = false;
        if (!d.DeleteItems(HoldingFolder(source, sep), lists[s], 0, keptFile, keptFolder))
            return false;
        // A file the user chose to keep is done with; a folder that had to
        // stay for it is not.
        keptAny = keptAny || keptFolder;
    }
    if (keptAny)
    {
        d.error = FS_ERR_DIR_NOT_EMPTY;
        return false;
    }
    return true;
}

bool UFileUtil::MoveFile(const char* destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                         UFileUtilInquire* inquire)
{
    m_pImpl->SetCallbacks(notify, inquire);
    return m_pImpl->Move(destFolder, sources);
}

bool UFileUtil::MoveFiles(const char* destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                          UFileUtilInquire* inquire)
{
    return MoveFile(destFolder, sources, notify, inquire);
}

bool UFileUtil::MoveFiles(const UString& destFolder, UStringArray& sources, UFileUtilProgressNotify* notify,
                          UFileUtilInquire* inquire)
{
    return MoveFile(destFolder.CStr(), sources, notify, inquire);
}
