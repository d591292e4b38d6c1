#include "UNetConfigFile.h"

#include "UEnvironmentConfig.h"
#include "UIniProfile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace
{
std::mutex g_lock;
std::unique_ptr<UNetConfigFile> g_instance;

// Keys are "Description_name_" + the character '0' + index, so the index
// cannot go past the last character.
constexpr int kMaxEntries = 127 - '0' + 1;

void ReadList(const UIniProfile& profile, const char* section, std::vector<std::string>& list)
{
    int count = 0;
    if (profile.GetValue(section, "COUNT") != nullptr)
        profile.GetValue(section, "COUNT", count);
    count = std::clamp(count, 0, kMaxEntries);
    for (int i = 0; i < count; ++i)
    {
        const std::string key = std::string("Description_name_") + static_cast<char>('0' + i);
        // A missing key adds nothing, so it can match no adapter.
        if (const char* value = profile.GetValue(section, key.c_str()))
            list.emplace_back(value);
    }
}

bool Contains(const std::vector<std::string>& list, const char* text)
{
    return text != nullptr && std::find(list.begin(), list.end(), text) != list.end();
}
} // namespace

UNetConfigFile::UNetConfigFile(const char* path)
{
    if (path == nullptr || *path == '\0')
        return;
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) != nullptr)
    {
        m_folder = resolved;
        m_folder.resize(m_folder.find_last_of('/') == 0 ? 1 : m_folder.find_last_of('/'));
    }
    UIniProfile profile;
    if (!profile.LoadFile(path))
        return;
    ReadList(profile, "LIST_4G", m_list4G);
    ReadList(profile, "LIST_USBTOLAN", m_listUsbToLan);
}

UNetConfigFile* UNetConfigFile::Instance()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_instance)
        g_instance.reset(new UNetConfigFile(UEnvironmentConfig::GetInstance()->GetLocation("NETCONFIG_FILE", false)));
    return g_instance.get();
}

void UNetConfigFile::ResetForTesting(const char* path)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_instance.reset(path ? new UNetConfigFile(path) : nullptr);
}

bool UNetConfigFile::Is4GNetWork(const char* description) const
{
    return Contains(m_list4G, description);
}

bool UNetConfigFile::IsUsbToLan(const char* description) const
{
    return Contains(m_listUsbToLan, description);
}
