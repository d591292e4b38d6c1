/*
 * Keeps an age-ordered vector of cine files in step with the thumbnail folder on disk. ReadFile
 * restores the entries of the previous run and deletes the list file, AddFileToList appends and
 * evicts from the front, and WriteFile saves the generated entries for the next run. ReadFile and
 * WriteFile must alternate: a second ReadFile with no WriteFile in between finds no list file and
 * deletes the folder. InquireFileIndex takes no lock itself, so its callers must hold it while
 * they use the index.
 */
#include "UThumbListCineFileLifeManager.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UIniProfile.h"
#include "ULayoutInfoFile.h"
#include "UPathTool.h"
#include "UString.h"
#include "UStringArray.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace
{
constexpr const char* kCineListSection = "AVI INFO LIST";
constexpr const char* kCineNumberSection = "AVI NUMBER";
constexpr const char* kCineNumberKey = "Number";
} // namespace

UThumbListCineFileLifeManager* UThumbListCineFileLifeManager::Instance()
{
    static UThumbListCineFileLifeManager instance;
    return &instance;
}

UThumbListCineFileLifeManager::UThumbListCineFileLifeManager()
{
    ReadLimits();
}

UThumbListCineFileLifeManager::~UThumbListCineFileLifeManager() = default;

void UThumbListCineFileLifeManager::ReadLimits()
{
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    m_maxAviFileNumber = layout->GetKeyValue("ThumbListMaxAviFileNumber");
    m_maxErrAviFileNumber = layout->GetKeyValue("ThumbListMaxErrAviFileNumber");
}

void UThumbListCineFileLifeManager::ResetForTesting()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_files.clear();
    ReadLimits();
}

std::string UThumbListCineFileLifeManager::ThumbFolder()
{
    // An empty result stands for no configured folder; the callers then leave the disk alone.
    const char* folder = UEnvironmentConfig::GetInstance()->GetLocation("ThumbTmpPath", true);
    return folder != nullptr ? folder : "";
}

std::string UThumbListCineFileLifeManager::ListFilePath()
{
    const std::string folder = ThumbFolder();
    if (folder.empty())
        return "";
    UString path;
    UPathTool::CompsiteFullPathName(UString(folder.c_str()), UString(kListFileName), path, 4096);
    return path.CStr() != nullptr ? path.CStr() : "";
}

bool UThumbListCineFileLifeManager::IsInThumbFolder(const std::string& fileName)
{
    std::string folder = ThumbFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // With folder "/tmp/thumb", "/tmp/thumb/a.AVI" passes, while "/tmp/thumb2/a.AVI" has the same
    // prefix and fails below, where position 10 holds "2" and not "/". The length test comes first
    // so that the later substr and index stay in range.
    if (folder.empty() || fileName.size() <= folder.size() + 1 || fileName.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string base = fileName.substr(folder.size() + (folder == "/" ? 0 : 1));
    if (folder != "/" && fileName[folder.size()] != '/')
        return false;
    return !base.empty() && base != "." && base != ".." && base.find('/') == std::string::npos;
}

bool UThumbListCineFileLifeManager::InquireFileIndex(const std::string& fileName, int& index) const
{
    for (size_t i = 0; i < m_files.size(); ++i)
    {
        if (m_files[i].m_fileName == fileName)
        {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void UThumbListCineFileLifeManager::AddFileToList(std::string fileName, ThumbListGeneratorStateFlags state,
                                                  bool needRegenerate)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A name cut to fit would be another file's, which eviction could then
    // delete.
    if (fileName.size() > kMaxFileName)
    {
        UException::Assert("file_name.size() < 256", "", __FILE__, __LINE__);
        return;
    }
    int index = -1;
    // A re-added file leaves its old place without being deleted from disk, and it evicts no
    // other, since the count does not grow.
    if (InquireFileIndex(fileName, index))
        m_files.erase(m_files.begin() + index);
    else if (!m_files.empty() && static_cast<int64_t>(m_files.size()) > m_maxAviFileNumber)
    {
        // The size is tested before the append, so the list settles at the cap plus one: with a
        // cap of 3, a fifth file finds 4 entries and evicts one. The name is copied because erase
        // destroys the entry that holds it.
        const std::string oldest = m_files.front().m_fileName;
        m_files.erase(m_files.begin());
        UFsObj().DeleteFile(oldest.c_str());
    }
    UThumbListCineFileInfo info;
    info.SetFileName(std::move(fileName), state, needRegenerate);
    m_files.push_back(std::move(info));
}

bool UThumbListCineFileLifeManager::InquireFileInfo(std::string fileName, UThumbListCineFileInfo& info)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    int index = -1;
    if (!InquireFileIndex(fileName, index))
        return false;
    // Copied before the tests, so the caller gets the state of an unfinished entry too, along with
    // false.
    info = m_files[static_cast<size_t>(index)];
    if (info.GetFileGeneratorState() != THUMB_LIST_GENERATED)
        return false;
    if (UFsObj().IsFileExist(fileName.c_str()))
        return true;
    m_files.erase(m_files.begin() + index);
    info.SetFileGeneratorState(THUMB_LIST_NO_FILE);
    return false;
}

std::vector<UThumbListCineFileInfo> UThumbListCineFileLifeManager::GetEntries()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_files;
}

void UThumbListCineFileLifeManager::ClearUnUsedInfo()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    for (auto it = m_files.begin(); it != m_files.end();)
    {
        if (it->m_state == THUMB_LIST_UNFINISHED)
            it = m_files.erase(it);
        else
            ++it;
    }
}

void UThumbListCineFileLifeManager::AutoReleaseFileSpace()
{
    const std::string folder = ThumbFolder();
    if (folder.empty())
        return;
    uint32_t count = 0;
    uint64_t size = 0;
    if (!UFileUtil().CalcFileSize(folder.c_str(), count, size))
        return;
    // Limits of 100 and 20 allow 120 files; a count of 121 leads to a full clear, not to trimming
    // the oldest.
    const uint32_t allowed =
        static_cast<uint32_t>(m_maxAviFileNumber) + static_cast<uint32_t>(m_maxErrAviFileNumber);
    if (count > allowed)
        ReleaseAll();
}

void UThumbListCineFileLifeManager::ReleaseAll()
{
    const std::string folder = ThumbFolder();
    if (!folder.empty())
        UFileUtil().DelOneDir(folder.c_str(), nullptr, nullptr);
    m_files.clear();
}

void UThumbListCineFileLifeManager::Clear()
{
    ReleaseAll();
}

void UThumbListCineFileLifeManager::ReadFile()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // Comes before the load: a clear deletes the folder with the list file in it, and the
    // existence check below then ends the read.
    AutoReleaseFileSpace();
    const std::string path = ListFilePath();
    if (path.empty())
        return;
    UFsObj fs;
    if (!fs.IsFileExist(path.c_str()))
    {
        const std::string folder = ThumbFolder();
        UFileUtil().DelOneDir(folder.c_str(), nullptr, nullptr);
        return;
    }
    UIniProfile profile;
    if (profile.LoadFile(path.c_str()))
    {
        long long number = 0;
        if (const char* text = profile.GetValue(kCineNumberSection, kCineNumberKey))
            number = std::strtoll(text, nullptr, 10);
        // The count is only the file's word: the keys 1 to Number are looked
        // for among the keys the file holds, so a hostile count costs no more
        // than the keys themselves.
        UStringArray keys;
        profile.EnumSectionKeys(kCineListSection, keys);
        // A set orders the keys by number, so 10 follows 9 and the entries keep their age order.
        std::set<long long> present;
        for (int i = 0; i < keys.size(); ++i)
        {
            const char* key = keys[i];
            if (key == nullptr)
                continue;
            const long long k = std::strtoll(key, nullptr, 10);
            // Comparing the number's text with the key rejects keys such as "007" or "3x", which
            // strtoll reads as 7 and 3.
            if (k >= 1 && k <= number && std::to_string(k) == key)
                present.insert(k);
        }
        // Listed files are deleted when evicted, so only the folder's own
        // AVI files are taken, each once (its latest place counts, as a
        // re-added file moves to the end), and no more than the list holds.
        std::vector<std::string> names;
        for (long long k : present)
        {
            const char* name = profile.GetValue(kCineListSection, std::to_string(k).c_str());
            if (name == nullptr || std::string(name).size() > kMaxFileName || !IsInThumbFolder(name))
                continue;
            names.emplace_back(name);
        }
        std::vector<std::string> kept;
        std::set<std::string> seen;
        // Walking from the newest makes the latest duplicate win: A, B, A, C becomes C, A, B.
        // Files already in the list keep the entry they have.
        for (auto it = names.rbegin(); it != names.rend(); ++it)
        {
            int held = -1;
            if (InquireFileIndex(*it, held) || !seen.insert(*it).second)
                continue;
            kept.push_back(*it);
        }
        // The extra one matches AddFileToList, which lets the list reach the cap plus one. The
        // 64-bit sum cannot overflow, even for a cap at the largest int.
        const int64_t room = std::max<int64_t>(0, static_cast<int64_t>(m_maxAviFileNumber) + 1 -
                                                      static_cast<int64_t>(m_files.size()));
        // kept is newest first, so the cut drops the oldest; with room for 2, C and A stay and are
        // appended as A, C.
        if (static_cast<int64_t>(kept.size()) > room)
            kept.resize(static_cast<size_t>(room));
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        {
            UThumbListCineFileInfo info;
            // Taken as generated without a look at the disk; InquireFileInfo drops the entry later
            // if its file has gone.
            info.SetFileName(*it, THUMB_LIST_GENERATED, false);
            m_files.push_back(std::move(info));
        }
    }
    fs.DeleteFile(path.c_str());
}

void UThumbListCineFileLifeManager::WriteFile()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::string path = ListFilePath();
    if (path.empty())
        return;
    // The save replaces the file whole, so the old list stays until the new
    // one is there: a crash in between loses neither.
    UIniProfile profile;
    int count = 0;
    for (const UThumbListCineFileInfo& info : m_files)
    {
        if (info.m_state != THUMB_LIST_GENERATED)
            continue;
        // Counting the written entries alone leaves no gap in the keys, as ReadFile accepts 1 to
        // Number.
        ++count;
        profile.SetValue(kCineListSection, std::to_string(count).c_str(), info.m_fileName.c_str());
    }
    // Written for an empty list too: a list file that exists keeps the next ReadFile from deleting
    // the folder as unlisted.
    profile.SetValue(kCineNumberSection, kCineNumberKey, count);
    profile.SaveFile(path.c_str());
}
