/*
 * Picks the log files of a range of days and packs them into an archive that ends up inside the
 * export folder. ExportLogs drives the work: it closes the system log, walks the log locations
 * through CollectDatedFiles, hands the merged list to the archiver and starts the log again. The
 * range must be set with SetDateRange first, otherwise whole log folders are taken. Lists are
 * sorted and freed of duplicates on the way, because one file or folder can be found by more than
 * one rule.
 */
#include "UExpLogManager.h"

#include "UArchiveHelper.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "ULogFileNotify.h"
#include "UMetricsManager.h"
#include "ULogUtils.h"
#include "USysLog.h"
#include "UZufBaseConfigManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Every file below the folder: its own files first, then each sub-folder
// the same way, depth first, in name order.
void ListFiles(const fs::path& dir, std::vector<std::string>& out)
{
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code ec;
    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(dir, ec))
    {
        // A link to a folder fails this test and the next one, so it is skipped and a link loop
        // cannot cause endless recursion.
        if (entry.is_directory(ec) && !entry.is_symlink(ec))
            folders.push_back(entry.path());
        else if (entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    for (const auto& f : files)
        out.push_back(f.string());
    for (const auto& d : folders)
        ListFiles(d, out);
}

// Turns an empty setting into null, so callers need a single test for "not configured".
const char* Location(const char* key)
{
    const char* value = UZufBaseConfigManager::GetEnvironmentConfig()->GetLocation(key, true);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

void SortUnique(std::list<std::string>& list)
{
    // unique drops only neighbouring equals, so the sort has to come first.
    list.sort();
    list.unique();
}
} // namespace

UExpLogManager::UExpLogManager() = default;

UExpLogManager::~UExpLogManager() = default;

void UExpLogManager::SetDateRange(const UDate& first, const UDate& last)
{
    m_First = first;
    m_Last = last;
}

void UExpLogManager::CollectDatedFiles(const char* dir, bool datedFolders, std::list<std::string>& out) const
{
    if (dir == nullptr)
    {
        ZUF_ASSERT_MSG(dir, "dir");
        return;
    }
    std::vector<std::string> files;
    ListFiles(dir, files);
    const std::regex datePattern(ULogUtils::GetDatePattern(), std::regex::ECMAScript);
    const char* extra = Location("LOG_EXPORT_REGEX");
    std::regex extraPattern;
    if (extra != nullptr)
    {
        try
        {
            extraPattern = std::regex(extra, std::regex::ECMAScript);
        }
        catch (const std::regex_error&)
        {
            ZUF_ASSERT_MSG(false, "LOG_EXPORT_REGEX is not a regular expression");
            // The assert returns, so the bad pattern is switched off here and the dated files are
            // still collected.
            extra = nullptr;
        }
    }
    for (const auto& path : files)
    {
        std::smatch match;
        // The whole path is searched and the first match counts, so a date in a folder name wins
        // over one in the file name.
        if (std::regex_search(path, match, datePattern))
        {
            UDate date;
            try
            {
                ULogUtils::GetDateFromString(date, match.str());
            }
            catch (const std::exception&)
            {
                // Text that fits the pattern but cannot be converted must not end the collection;
                // it falls through to the validity test.
                date = UDate();
            }
            if (date.IsValid() && m_First <= date && date <= m_Last)
            {
                const std::string parent = fs::path(path).parent_path().string();
                const size_t at = parent.find(match.str());
                // With D as the matched text, "/log/D_a/sub/x.log" has D at position 5 of its
                // parent and the next slash after "D_a", so "/log/D_a" is added. Without a later
                // slash the whole parent is taken.
                if (datedFolders && at != std::string::npos)
                    out.push_back(parent.substr(0, parent.find('/', at)));
                else
                    out.push_back(path);
            }
        }
        if (extra != nullptr && std::regex_search(path, extraPattern))
            out.push_back(path);
    }
    SortUnique(out);
}

bool UExpLogManager::ExportLogs(const char* folder, bool, bool compress)
{
    // The log stays closed until Inital at the end, so a return added in between would leave it
    // closed.
    USysLog::Instance()->ShutDown();
    // The metrics store goes to the log folder before the files are
    // gathered, so an export that collects it carries the latest counts.
    UMetricsManager::Instance()->Dump(nullptr);
    std::list<std::string> paths;
    std::set<std::string> seen;
    for (const char* key : {"LOG_HOME", "LOG_FAST_HOME"})
    {
        const char* dir = Location(key);
        std::error_code ec;
        // Both keys may name the same folder, which is then walked once.
        if (dir == nullptr || !fs::is_directory(dir, ec) || !seen.insert(dir).second)
            continue;
        if (m_First.IsValid() && m_Last.IsValid())
            CollectDatedFiles(dir, compress, paths);
        else
            paths.push_back(dir);
    }
    SortUnique(paths);

    bool packed = false;
    if (compress && folder != nullptr && !paths.empty())
    {
        std::string target = folder;
        // Given "/exp/a/", the archive must become "/exp/a.7z" and then "/exp/a/a.7z"; an
        // untrimmed slash would give "/exp/a/.7z".
        while (target.size() > 1 && target.back() == '/')
            target.pop_back();
        ULogFileNotify notify;
        if (UArchiveHelper::Instance()->CompressFils(paths, target.c_str(), &notify))
        {
            const fs::path archive = target + ".7z";
            std::error_code ec;
            fs::rename(archive, fs::path(target) / archive.filename(), ec);
            packed = !ec;
        }
    }
    USysLog::Instance()->Inital("zuvavir_log.properties");
    return packed;
}
