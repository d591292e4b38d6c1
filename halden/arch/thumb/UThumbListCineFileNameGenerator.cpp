/*
 * Builds the cine path from a cached thumbnail folder and the source name. The first call reads
 * both locations under the lock and marks them as read, even when one is missing, so a later
 * configuration change goes unseen until ResetForTesting. The folder is copied out under the lock,
 * and the rest of the work runs on local data without it.
 */
#include "UThumbListCineFileNameGenerator.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UPathTool.h"
#include "UString.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
struct CineNameLocations
{
    bool read = false;
    char hostPath[256] = {};
    char thumbPath[256] = {};
};

std::mutex g_cineNameLock;
CineNameLocations g_cineNameLocations;

void KeepCineLocation(const char* key, char* out)
{
    const char* value = UEnvironmentConfig::GetInstance()->GetLocation(key, true);
    if (value == nullptr)
    {
        UException::Assert("NULL != sz_preset_path", "", __FILE__, __LINE__);
        return;
    }
    std::snprintf(out, 256, "%s", value);
}
} // namespace

void UThumbListCineFileNameGenerator::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_cineNameLock);
    g_cineNameLocations = CineNameLocations();
}

void UThumbListCineFileNameGenerator::GeneratorFileName(const char* sourcePath, char* fileName)
{
    std::string folder;
    {
        std::lock_guard<std::mutex> guard(g_cineNameLock);
        if (!g_cineNameLocations.read)
        {
            KeepCineLocation("PatDBHostPath", g_cineNameLocations.hostPath);
            KeepCineLocation("ThumbTmpPath", g_cineNameLocations.thumbPath);
            g_cineNameLocations.read = true;
        }
        folder = g_cineNameLocations.thumbPath;
    }
    if (fileName == nullptr)
    {
        UException::Assert("p_file_name", "", __FILE__, __LINE__);
        return;
    }
    // Cleared ahead of the returns below, so a null source or a refused name leaves an empty
    // string, never old text.
    std::memset(fileName, 0, kNameBufferSize);
    if (sourcePath == nullptr)
        return;

    UString last;
    std::string base;
    if (UPathTool::GetFileFromPath(UString(sourcePath), last) && last.CStr() != nullptr)
        base = last.CStr();
    else
        base = sourcePath; // a path without a separator is its own last component
    // The first dot counts, not the last: "scan.01.dcm" gives "scan.AVI".
    const size_t dot = base.find('.');
    if (dot == std::string::npos)
    {
        UException::Assert("-1 != end_pos", "", __FILE__, __LINE__);
        UException::Assert("len >= 0", "", __FILE__, __LINE__);
    }
    else
        base.erase(dot);
    // A name without a dot is kept whole, so "scan" also gives "scan.AVI".
    base += ".AVI";

    char joined[4096] = {};
    UPathTool::CompsiteFullPathName(folder.c_str(), base.c_str(), joined, sizeof(joined));
    // 255 characters fit beside the terminator; 256 are refused.
    const size_t count = std::strlen(joined);
    // A cut name could be another file's.
    if (count == 0 || count >= static_cast<size_t>(kNameBufferSize))
    {
        UException::Assert("count > 0 && count < 256", "", __FILE__, __LINE__);
        return;
    }
    std::memcpy(fileName, joined, count + 1);
}
