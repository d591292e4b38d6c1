#include "UShellCommandManager.h"

#include "UException.h"

#include <cctype>
#include <cstring>
#include <utility>

UShellCommandManager* UShellCommandManager::Instance()
{
    static UShellCommandManager s_Instance;
    return &s_Instance;
}

UShellCommandManager::UShellCommandManager(UShellCommandManager&& other) noexcept
    : mEntries(std::exchange(other.mEntries, {}))
{
}

UShellCommandManager& UShellCommandManager::operator=(UShellCommandManager&& other) noexcept
{
    if (this != &other)
        mEntries = std::exchange(other.mEntries, {});
    return *this;
}

void UShellCommandManager::Register(const char* name, CreatorFunc creator, HelpFunc helper)
{
    if (name == nullptr)
    {
        UException::Assert("name", "a shell command needs a name", __FILE__, __LINE__);
        return;
    }
    mEntries.push_back({name, creator, helper});
}

UShellCommandManager::CreatorFunc UShellCommandManager::Creator(const char* name) const
{
    const auto entry = Lookup(name);
    return entry != mEntries.end() ? entry->creator : nullptr;
}

UShellCommandManager::HelpFunc UShellCommandManager::Helper(const char* name) const
{
    const auto entry = Lookup(name);
    return entry != mEntries.end() ? entry->helper : nullptr;
}

std::vector<const char*> UShellCommandManager::AllCommandName() const
{
    std::vector<const char*> names;
    names.reserve(mEntries.size());
    for (const Entry& entry : mEntries)
        names.push_back(entry.name);
    return names;
}

std::vector<UShellCommandManager::Entry>::const_iterator UShellCommandManager::Lookup(const char* name) const
{
    for (auto entry = mEntries.begin(); entry != mEntries.end(); ++entry)
        if (MatchName(entry->name, name))
            return entry;
    return mEntries.end();
}

bool UShellCommandManager::MatchName(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr || std::strlen(a) != std::strlen(b))
        return false;
    for (; *a != '\0'; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return true;
}
