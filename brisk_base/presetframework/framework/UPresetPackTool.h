#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UFile;
class UPresetNotifier;

// Writes the body of a package file: the checksum field, then a root group
// (tag 0) holding one group per file (tags 4096, 4097, ...) with the
// file's stored name (tag 1, with its terminating zero) and its bytes
// (tag 2). Stored names are the paths below the root folder, each part
// after a backslash ("\sub\a.db"). Empty files are left out: a data element
// of length 0 would read as the end of a group.
class BRISK_BASE_EXPORT UPresetPackTool
{
public:
    // May reorder or shorten the list of files before they are packed.
    using ListHook = void (*)(std::vector<const char*>& vec_files, void* p_hook_data);

    static constexpr std::int32_t s_nRootTag = 0;
    static constexpr std::int32_t s_nFirstFileTag = 4096;
    static constexpr std::int32_t s_nNameTag = 1;
    static constexpr std::int32_t s_nDataTag = 2;
    // The longest stored name, its terminating zero included.
    static constexpr std::uint32_t s_nMaxNameLen = 254;
    // Progress is reported per 4096 bytes; files move in blocks of 64 KiB,
    // so that a large folder costs few system calls.
    static constexpr std::int32_t s_nChunk = 4096;
    static constexpr std::int32_t s_nIoBlock = 65536;

    // Reports `n_bytes` in pieces of s_nChunk and a remainder.
    static void ReportChunks(UPresetNotifier& notifier, std::uint32_t n_bytes, double d_total, void* p_user_data);

    // Packs the regular files below the folder (subfolders included, links
    // not followed) in the order of their paths. A folder without files
    // fails.
    bool PackAllFilesInDir(const char* sz_root, UFile& package, UPresetNotifier& notifier, void* p_user_data,
                           ListHook p_hook, void* p_hook_data);
    // Every path must lie below the root folder: the reader refuses names
    // that climb out of the folder it unpacks into.
    bool PackListedFilesOnSameDisk(std::vector<const char*>& vec_files, UFile& package, const char* sz_root,
                                   UPresetNotifier& notifier, void* p_user_data);

    // The stored name of a file below the root, or empty when it lies
    // elsewhere.
    static std::string StoredName(const std::string& str_root, const std::string& str_file);

private:
    bool PackOneFile(UFile& package, const char* sz_path, const std::string& str_name, std::int32_t n_tag,
                     std::uint32_t& n_sum, double d_total, UPresetNotifier& notifier, void* p_user_data,
                     bool& b_packed);
    bool PackFileData(UFile& package, UFile& source, std::uint32_t n_length, std::uint32_t& n_sum, double d_total,
                      UPresetNotifier& notifier, void* p_user_data);
    static std::uint32_t CalcCheckSum(const unsigned char* p_bytes, std::size_t n_length);
};
