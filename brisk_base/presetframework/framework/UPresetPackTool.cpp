#include "UPresetPackTool.h"

#include "UElement.h"
#include "UException.h"
#include "UFile.h"
#include "UIntIDTag.h"
#include "UPresetNotifier.h"
#include "USingleElement.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr unsigned short kOpenRead = 0;

std::uint32_t ByteSum(std::uint32_t n_value)
{
    return (n_value & 0xFF) + ((n_value >> 8) & 0xFF) + ((n_value >> 16) & 0xFF) + (n_value >> 24);
}

// A group head or end, or the head of a data element, added to the sum.
bool WriteHead(UFile& package, std::int32_t n_tag, std::uint32_t n_length, std::uint32_t& n_sum)
{
    UIntIDTag tag(n_tag);
    if (UElement::Write(&package, &tag, n_length) == 0)
        return false;
    n_sum += ByteSum(static_cast<std::uint32_t>(n_tag)) + ByteSum(n_length);
    return true;
}
} // namespace

std::uint32_t UPresetPackTool::CalcCheckSum(const unsigned char* p_bytes, std::size_t n_length)
{
    std::uint32_t n_sum = 0;
    for (std::size_t i = 0; i < n_length; ++i)
        n_sum += p_bytes[i];
    return n_sum;
}

void UPresetPackTool::ReportChunks(UPresetNotifier& notifier, std::uint32_t n_bytes, double d_total, void* p_user_data)
{
    for (std::uint32_t n_done = 0; n_done < n_bytes; n_done += s_nChunk)
        notifier(std::min<std::uint32_t>(s_nChunk, n_bytes - n_done), d_total, p_user_data);
}

std::string UPresetPackTool::StoredName(const std::string& str_root, const std::string& str_file)
{
    std::string str_base = str_root;
    while (str_base.size() > 1 && str_base.back() == '/')
        str_base.pop_back();
    if (str_file.size() <= str_base.size() + 1 || str_file.compare(0, str_base.size(), str_base) != 0 ||
        (str_base != "/" && str_file[str_base.size()] != '/'))
        return std::string();
    std::string str_name = str_file.substr(str_base == "/" ? 0 : str_base.size());
    std::replace(str_name.begin(), str_name.end(), '/', '\\');
    return str_name;
}

bool UPresetPackTool::PackAllFilesInDir(const char* sz_root, UFile& package, UPresetNotifier& notifier,
                                        void* p_user_data, ListHook p_hook, void* p_hook_data)
{
    if (sz_root == nullptr)
        return false;
    std::vector<std::string> vec_paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(sz_root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            vec_paths.push_back(it->path().string());
    if (ec)
        return false;
    std::sort(vec_paths.begin(), vec_paths.end());
    std::vector<const char*> vec_files;
    for (const std::string& str_path : vec_paths)
        vec_files.push_back(str_path.c_str());
    if (p_hook != nullptr)
        p_hook(vec_files, p_hook_data);
    return PackListedFilesOnSameDisk(vec_files, package, sz_root, notifier, p_user_data);
}

bool UPresetPackTool::PackListedFilesOnSameDisk(std::vector<const char*>& vec_files, UFile& package,
                                                const char* sz_root, UPresetNotifier& notifier, void* p_user_data)
{
    if (vec_files.empty() || sz_root == nullptr)
        return false;
    double d_total = 0;
    for (const char* sz_path : vec_files)
    {
        std::error_code ec;
        if (sz_path == nullptr || !fs::is_regular_file(sz_path, ec))
            return false;
        d_total += static_cast<double>(fs::file_size(sz_path, ec));
        if (ec)
            return false;
    }

    if (!package.Flush())
        return false;
    const std::int64_t n_sum_pos = package.Seek(0, 1);
    unsigned char zeros[4] = {0, 0, 0, 0};
    if (n_sum_pos < 0 || package.Write(zeros, 4) != 4)
        return false;

    std::uint32_t n_sum = 0;
    if (!WriteHead(package, s_nRootTag, UElement::kGroupLength, n_sum))
        return false;
    std::int32_t n_tag = s_nFirstFileTag;
    for (const char* sz_path : vec_files)
    {
        const std::string str_name = StoredName(sz_root, sz_path);
        if (str_name.empty() || str_name.size() + 1 > s_nMaxNameLen)
            return false;
        bool b_packed = false;
        if (!PackOneFile(package, sz_path, str_name, n_tag, n_sum, d_total, notifier, p_user_data, b_packed))
            return false;
        if (b_packed)
            ++n_tag;
    }
    if (!WriteHead(package, s_nRootTag, UElement::kGroupEndLength, n_sum) || !package.Flush())
        return false;
    if (package.Seek(n_sum_pos, 0) != n_sum_pos)
        return false;
    unsigned char sum[4] = {static_cast<unsigned char>(n_sum), static_cast<unsigned char>(n_sum >> 8),
                            static_cast<unsigned char>(n_sum >> 16), static_cast<unsigned char>(n_sum >> 24)};
    const bool b_ok = package.Write(sum, 4) == 4;
    package.SeekToEnd();
    return b_ok;
}

bool UPresetPackTool::PackOneFile(UFile& package, const char* sz_path, const std::string& str_name,
                                  std::int32_t n_tag, std::uint32_t& n_sum, double d_total, UPresetNotifier& notifier,
                                  void* p_user_data, bool& b_packed)
{
    b_packed = false;
    UFile source;
    if (!source.Open(sz_path, kOpenRead))
        return false;
    const std::int64_t n_length = source.GetLength();
    if (n_length < 0 || n_length > static_cast<std::int64_t>(UElement::kGroupLength - 1))
    {
        source.Close();
        return false;
    }
    if (n_length == 0)
    {
        // A data element of length 0 would close the group: empty files
        // stay out of the package.
        source.Close();
        return true;
    }
    const auto n_name_len = static_cast<std::uint32_t>(str_name.size() + 1);
    UIntIDTag name_tag(s_nNameTag);
    bool b_ok = WriteHead(package, n_tag, UElement::kGroupLength, n_sum) &&
                USingleElement::Write(&package, &name_tag, n_name_len, str_name.c_str()) != 0;
    if (b_ok)
    {
        n_sum += ByteSum(s_nNameTag) + ByteSum(n_name_len) +
                 CalcCheckSum(reinterpret_cast<const unsigned char*>(str_name.c_str()), n_name_len);
        b_ok = PackFileData(package, source, static_cast<std::uint32_t>(n_length), n_sum, d_total, notifier,
                           p_user_data) &&
               WriteHead(package, n_tag, UElement::kGroupEndLength, n_sum);
    }
    source.Close();
    b_packed = b_ok;
    return b_ok;
}

bool UPresetPackTool::PackFileData(UFile& package, UFile& source, std::uint32_t n_length, std::uint32_t& n_sum,
                                   double d_total, UPresetNotifier& notifier, void* p_user_data)
{
    if (!WriteHead(package, s_nDataTag, n_length, n_sum))
        return false;
    std::vector<unsigned char> buffer(s_nIoBlock);
    std::uint32_t n_left = n_length;
    while (n_left > 0)
    {
        const auto n_block = static_cast<std::int32_t>(std::min<std::uint32_t>(n_left, s_nIoBlock));
        // A file that shrank while being packed would leave an element
        // shorter than its head says.
        if (source.Read(buffer.data(), n_block) != n_block || package.Write(buffer.data(), n_block) != n_block)
            return false;
        n_sum += CalcCheckSum(buffer.data(), static_cast<std::size_t>(n_block));
        ReportChunks(notifier, static_cast<std::uint32_t>(n_block), d_total, p_user_data);
        n_left -= static_cast<std::uint32_t>(n_block);
    }
    return true;
}
