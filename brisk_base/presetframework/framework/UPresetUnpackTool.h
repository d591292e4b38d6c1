#pragma once

#include "BriskBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UFile;
class UGroupElement;
class UPresetNotifier;

// Reads the body of a package file (after its header) into a target folder.
// The stored names come from outside: before any file is written every
// group is checked, and a name that is absolute, has an empty, "." or ".."
// part, or that the target path could not hold fails the whole package.
// Files are made below the target folder without following a symbolic link
// found there.
class BRISK_BASE_EXPORT UPresetUnpackTool
{
public:
    // True skips the file with that stored name.
    using Filter = bool (*)(const char* sz_name, void* p_filter_data, std::vector<std::string>* p_list);

    // Data elements shorter than this stay in memory; longer ones are copied
    // from the package.
    static constexpr std::int32_t s_nThreshold = 257;
    static constexpr std::int32_t s_nSumChunk = 65536;

    bool UnpackAllFilesInDir(const char* sz_target, UFile& package, UPresetNotifier& notifier, void* p_user_data,
                             Filter p_filter, void* p_filter_data, std::vector<std::string>* p_filter_list);

    // The path parts of a stored name ("\sub\a.db" gives "sub", "a.db"), or
    // an empty list when the name is not a plain path below the folder.
    static std::vector<std::string> SplitStoredName(const std::string& str_name);

private:
    struct PlannedFile;

    // Checks the stored sum and leaves the file at the body.
    bool VerifyCheckSum(UFile& package);
    bool PlanOneFile(const std::string& str_target, UGroupElement* p_group, PlannedFile& planned);
    bool UnpackOneFile(int n_target_fd, UFile& package, const PlannedFile& planned, double d_total,
                       UPresetNotifier& notifier, void* p_user_data);
    bool UnpackFileData(int n_file_fd, UFile& package, const PlannedFile& planned, double d_total,
                        UPresetNotifier& notifier, void* p_user_data);
    std::uint32_t CalcRealDataLen(UGroupElement* p_root, Filter p_filter, void* p_filter_data,
                                  std::vector<std::string>* p_filter_list);
};
