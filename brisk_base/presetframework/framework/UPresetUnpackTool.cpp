/*
 * Checks a package body and writes its files below a target folder. UnpackAllFilesInDir drives the
 * work: it verifies the checksum, loads the element tree, plans every file, applies the optional
 * filter and only then writes. The plans point into the loaded tree, and large data is fetched
 * from the package by offset during writing, so both tree and package must stay available until
 * the last file is done. A failure while writing ends the run and leaves the files written before
 * it in place.
 */
#include "UPresetUnpackTool.h"

#include "UDataSet.h"
#include "UException.h"
#include "UFile.h"
#include "UFsObj.h"
#include "UIndexElement.h"
#include "UIntIDTag.h"
#include "UPresetNotifier.h"
#include "UPresetPackTool.h"
#include "USingleElement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

// The checked result for one file group. The plans stand in the same order as the groups under the
// root, which the filter pass relies on.
struct UPresetUnpackTool::PlannedFile
{
    std::vector<std::string> vecParts;
    std::string strPath; // target folder and parts, for the attribute reset
    // Borrowed from the loaded body, never freed here; valid only while that data set lives.
    UElement* pData = nullptr;
    bool bSkipped = false;
};

namespace
{
// Closes a descriptor when it goes.
class Fd
{
public:
    explicit Fd(int n_fd = -1) : m_nFd(n_fd) {}
    ~Fd() { Reset(-1); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Closes the descriptor held so far and takes ownership of the new one; -1 just closes.
    void Reset(int n_fd)
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        m_nFd = n_fd;
    }
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

// Loops because write may accept only part of the bytes: if 4 of 10 are taken, the next call
// starts 4 bytes further on with 6 left. An interrupted call is repeated, while a result of zero
// counts as failure, which keeps the loop from spinning. Zero length succeeds without a call.
bool WriteAll(int n_fd, const unsigned char* p_bytes, std::size_t n_length)
{
    while (n_length > 0)
    {
        const ssize_t n = ::write(n_fd, p_bytes, n_length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p_bytes += n;
        n_length -= static_cast<std::size_t>(n);
    }
    return true;
}

UElement* FindChild(UGroupElement* p_group, std::int32_t n_tag)
{
    UIntIDTag tag(n_tag);
    return p_group->FindElement(&tag);
}

// Returns the bytes exactly as stored, including the terminating zero the name carries, so the
// length is one more than that of the visible text.
std::string StoredText(USingleElement* p_single)
{
    std::string str(p_single->GetDataLength(), '\0');
    p_single->GetElementData(str.data());
    return str;
}
} // namespace

std::vector<std::string> UPresetUnpackTool::SplitStoredName(const std::string& str_name)
{
    // The writer puts a backslash before every part; a name that starts
    // otherwise is absolute ('/', a drive) or would be glued to the target
    // folder's own name.
    if (str_name.size() < 2 || str_name[0] != '\\')
        return {};
    std::vector<std::string> vec_parts;
    std::size_t n_start = 1;
    while (true)
    {
        // Both kinds of slash split the name, since a '/' left inside a part would act as a
        // separator when the file is opened. For "\sub\a.db" the first search ends at index 4 and
        // gives "sub", and the next starts at 5 and gives "a.db". A trailing slash produces an
        // empty last part and so refuses the name.
        const std::size_t n_end = str_name.find_first_of("\\/", n_start);
        const std::string str_part = str_name.substr(n_start, n_end == std::string::npos ? n_end : n_end - n_start);
        // A colon could mark a drive, and a zero byte would cut the part short once it is passed
        // on as a C string.
        if (str_part.empty() || str_part == "." || str_part == ".." || str_part.find(':') != std::string::npos ||
            str_part.find('\0') != std::string::npos)
            return {};
        vec_parts.push_back(str_part);
        if (n_end == std::string::npos)
            break;
        n_start = n_end + 1;
    }
    return vec_parts;
}

// The stored value is the plain sum of all bytes that follow it, modulo 2^32. The file must stand
// at the four sum bytes on entry.
bool UPresetUnpackTool::VerifyCheckSum(UFile& package)
{
    unsigned char stored[4];
    if (package.Read(stored, 4) != 4)
        return false;
    // Lowest byte first, whatever the machine's own order: bytes 01 02 00 00 give 1 + 2 * 256 =
    // 513.
    const std::uint32_t n_stored = stored[0] | (std::uint32_t(stored[1]) << 8) | (std::uint32_t(stored[2]) << 16) |
                                   (std::uint32_t(stored[3]) << 24);
    const std::int64_t n_body = package.Seek(0, 1);
    if (n_body < 0 || package.Seek(n_body, 0) != n_body)
        return false;
    std::vector<unsigned char> buffer(s_nSumChunk);
    std::uint32_t n_sum = 0;
    while (true)
    {
        const std::int32_t n_read = package.Read(buffer.data(), s_nSumChunk);
        if (n_read < 0)
            return false;
        for (std::int32_t i = 0; i < n_read; ++i)
            n_sum += buffer[static_cast<std::size_t>(i)];
        // A short read marks the end of the file. A body of exactly 131072 bytes takes two full
        // reads and a third that returns 0.
        if (n_read < s_nSumChunk)
            break;
    }
    // Going back to the body start is part of success, because the data set is read from the
    // current position.
    return n_sum == n_stored && package.Seek(n_body, 0) == n_body;
}

// Works out the total for the progress reports when a filter is set: a skipped file takes its
// whole group off the root's length, a kept one only its name. With a root of 1000, a kept group
// whose name takes 20 and a skipped group of 600, the total is 1000 - 20 - 600 = 380. The filter
// must not be null; it is called here and once more when the skips are marked, so it has to answer
// the same both times.
std::uint32_t UPresetUnpackTool::CalcRealDataLen(UGroupElement* p_root, Filter p_filter, void* p_filter_data,
                                                 std::vector<std::string>* p_filter_list)
{
    std::uint32_t n_total = p_root->GetDataLength();
    for (UElement* p_ele = p_root->HeadElement(); p_ele != nullptr; p_ele = p_root->NextElement())
    {
        auto* p_group = dynamic_cast<UGroupElement*>(p_ele);
        if (p_group == nullptr)
            continue;
        auto* p_name = dynamic_cast<USingleElement*>(FindChild(p_group, UPresetPackTool::s_nNameTag));
        if (p_name == nullptr)
            continue;
        const std::string str_name = StoredText(p_name);
        if (p_filter(str_name.c_str(), p_filter_data, p_filter_list))
            n_total -= p_group->GetDataLength();
        else
            n_total -= p_name->GetDataLength();
    }
    return n_total;
}

// Fills one plan from a group without touching the disk. False means the group is unusable, and
// the caller then gives up the whole package.
bool UPresetUnpackTool::PlanOneFile(const std::string& str_target, UGroupElement* p_group, PlannedFile& planned)
{
    UElement* p_ele = FindChild(p_group, UPresetPackTool::s_nNameTag);
    if (p_ele == nullptr)
        return false;
    ZUF_ASSERT(ENTITY_ELEMENT == p_ele->GetElementType());
    auto* p_single = dynamic_cast<USingleElement*>(p_ele);
    if (p_single == nullptr)
        return false;
    ZUF_ASSERT(p_single->GetDataLength() <= UPresetPackTool::s_nMaxNameLen);
    // Tested before the text is copied, so a huge length is refused without allocating for it.
    if (p_single->GetDataLength() > UPresetPackTool::s_nMaxNameLen)
        return false;
    std::string str_name = StoredText(p_single);
    // The terminating zero is part of the stored length: "\a.db" is stored as 6 bytes and leaves 5
    // after the pop. Further zero bytes inside the name are refused by SplitStoredName.
    if (str_name.empty() || str_name.back() != '\0')
        return false;
    str_name.pop_back();
    planned.vecParts = SplitStoredName(str_name);
    if (planned.vecParts.empty())
        return false;
    planned.strPath = str_target;
    // The path is rebuilt with forward slashes: target "/out" and parts "sub" and "a.db" give
    // "/out/sub/a.db".
    for (const std::string& str_part : planned.vecParts)
        planned.strPath += "/" + str_part;
    // Equal length is refused too, which leaves room for the terminating zero.
    if (planned.strPath.size() >= static_cast<std::size_t>(UFile::kMaxPath))
        return false;

    planned.pData = FindChild(p_group, UPresetPackTool::s_nDataTag);
    ZUF_ASSERT(NULL != planned.pData);
    // Only the two kinds UnpackFileData can write are let through: data held in memory, or an
    // index giving offset and length in the package.
    return planned.pData != nullptr && !planned.pData->IsGroupElement() &&
           (dynamic_cast<USingleElement*>(planned.pData) != nullptr ||
            dynamic_cast<UIndexElement*>(planned.pData) != nullptr);
}

bool UPresetUnpackTool::UnpackAllFilesInDir(const char* sz_target, UFile& package, UPresetNotifier& notifier,
                                            void* p_user_data, Filter p_filter, void* p_filter_data,
                                            std::vector<std::string>* p_filter_list)
{
    if (sz_target == nullptr || sz_target[0] == '\0' || !VerifyCheckSum(package))
        return false;
    UDataSet body(INT_IDTAG, ENTITY_ELEMENT);
    // Must be set before the read, which goes by it when choosing between memory and index.
    body.SetElementThreshold(s_nThreshold);
    if (body.Read(&package) == 0)
        return false;
    UElement* p_ele = FindChild(&body, UPresetPackTool::s_nRootTag);
    if (p_ele == nullptr)
        return false;
    ZUF_ASSERT(p_ele->IsGroupElement());
    auto* p_root = dynamic_cast<UGroupElement*>(p_ele);
    if (p_root == nullptr)
        return false;

    std::string str_target = sz_target;
    // "/out//" becomes "/out", while the root "/" alone is kept.
    while (str_target.size() > 1 && str_target.back() == '/')
        str_target.pop_back();

    // Every group and name is checked before the first file is written.
    std::vector<PlannedFile> vec_files;
    for (UElement* p_file = p_root->HeadElement(); p_file != nullptr; p_file = p_root->NextElement())
    {
        ZUF_ASSERT(p_file->IsGroupElement());
        auto* p_group = dynamic_cast<UGroupElement*>(p_file);
        PlannedFile planned;
        if (p_group == nullptr || !PlanOneFile(str_target, p_group, planned))
            return false;
        vec_files.push_back(std::move(planned));
    }
    // A package without files succeeds, and the target folder is not even created.
    if (vec_files.empty())
        return true;

    double d_total = p_root->GetDataLength();
    if (p_filter != nullptr)
    {
        d_total = CalcRealDataLen(p_root, p_filter, p_filter_data, p_filter_list);
        std::size_t i = 0;
        for (UElement* p_file = p_root->HeadElement(); p_file != nullptr; p_file = p_root->NextElement(), ++i)
        {
            // The cast and the name need no check here: planning has already failed the package if
            // any group lacked either. The index i matches because planning added exactly one
            // entry per child of the root.
            auto* p_name = dynamic_cast<USingleElement*>(
                FindChild(static_cast<UGroupElement*>(p_file), UPresetPackTool::s_nNameTag));
            const std::string str_name = StoredText(p_name);
            // The filter sees the name as stored, with its leading backslash, not the path on
            // disk.
            vec_files[i].bSkipped = p_filter(str_name.c_str(), p_filter_data, p_filter_list);
        }
    }

    std::error_code ec;
    // The error code keeps this from throwing; a folder that could not be made shows when it is
    // opened next.
    std::filesystem::create_directories(str_target, ec);
    // Unlike the folders below it, the target itself may be a symbolic link, as it is the caller's
    // choice.
    Fd target(::open(str_target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (target.Get() < 0)
        return false;
    for (const PlannedFile& planned : vec_files)
        if (!planned.bSkipped && !UnpackOneFile(target.Get(), package, planned, d_total, notifier, p_user_data))
            return false;
    return true;
}

bool UPresetUnpackTool::UnpackOneFile(int n_target_fd, UFile& package, const PlannedFile& planned, double d_total,
                                      UPresetNotifier& notifier, void* p_user_data)
{
    // Each folder is opened below the one before without following a link,
    // so nothing lands outside the target folder.
    Fd folder(::dup(n_target_fd));
    for (std::size_t i = 0; i + 1 < planned.vecParts.size(); ++i)
    {
        const char* sz_part = planned.vecParts[i].c_str();
        // An existing entry is fine at this point; if it is not a real folder, the open that
        // follows fails.
        if (::mkdirat(folder.Get(), sz_part, 0755) != 0 && errno != EEXIST)
            return false;
        // The new folder is opened relative to the old descriptor before Reset closes that one,
        // because the argument is evaluated first.
        folder.Reset(::openat(folder.Get(), sz_part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.Get() < 0)
            return false;
    }
    const char* sz_leaf = planned.vecParts.back().c_str();
    struct stat st{};
    // Looks at the entry itself, not at what a link points to, so a link or folder in the file's
    // place fails. A missing entry skips the block.
    if (::fstatat(folder.Get(), sz_leaf, &st, AT_SYMLINK_NOFOLLOW) == 0)
    {
        if (!S_ISREG(st.st_mode))
            return false;
        // A read-only file is replaced like any other.
        UFsObj().SetAttributes(planned.strPath.c_str(), 0);
    }
    Fd file(::openat(folder.Get(), sz_leaf, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        return false;
    return UnpackFileData(file.Get(), package, planned, d_total, notifier, p_user_data);
}

// Small data is already in memory and goes out in one write with one report. Indexed data is
// copied block by block, so memory use does not grow with the file size.
bool UPresetUnpackTool::UnpackFileData(int n_file_fd, UFile& package, const PlannedFile& planned, double d_total,
                                       UPresetNotifier& notifier, void* p_user_data)
{
    if (auto* p_single = dynamic_cast<USingleElement*>(planned.pData))
    {
        std::vector<unsigned char> bytes(p_single->GetDataLength());
        p_single->GetElementData(bytes.data());
        if (!WriteAll(n_file_fd, bytes.data(), bytes.size()))
            return false;
        notifier(static_cast<double>(bytes.size()), d_total, p_user_data);
        return true;
    }
    auto* p_index = dynamic_cast<UIndexElement*>(planned.pData);
    // Every indexed file seeks to its own offset, so skipped files and earlier reads do not
    // matter.
    if (p_index == nullptr || package.Seek(p_index->GetOffset(), 0) != p_index->GetOffset())
        return false;
    std::vector<unsigned char> buffer(UPresetPackTool::s_nIoBlock);
    std::uint32_t n_left = p_index->GetDataLength();
    while (n_left > 0)
    {
        const auto n_block =
            static_cast<std::int32_t>(std::min<std::uint32_t>(n_left, UPresetPackTool::s_nIoBlock));
        // The last block may be shorter, but getting fewer bytes than asked for means the package
        // ends too early and fails the file.
        if (package.Read(buffer.data(), n_block) != n_block ||
            !WriteAll(n_file_fd, buffer.data(), static_cast<std::size_t>(n_block)))
            return false;
        UPresetPackTool::ReportChunks(notifier, static_cast<std::uint32_t>(n_block), d_total, p_user_data);
        n_left -= static_cast<std::uint32_t>(n_block);
    }
    return true;
}
