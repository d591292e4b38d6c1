/*
 * Loads the bound file into a profile and a map of expanded CONFIG values, which lookups then read
 * without a lock. The first lookup loads through LoadEnvconfigFile; that and Reload both rely on
 * LoadLocked, which builds new objects aside and swaps them in through atomic pointers. Replaced
 * objects move to the retired lists, because callers may hold raw pointers into them. The parser's
 * lock covers binding, added entries and loading, while the built-in macros, shared by all
 * parsers, have their own mutex.
 */
#include "UEnvironmentConfigParser.h"

#include "UException.h"
#include "UIniProfile_Std.h"
#include "ULock.h"
#include "UStringArray.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace
{
// The built-in macros, shared by every parser of the process.
std::mutex& BuiltInLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::string>& BuiltInTable()
{
    static std::map<std::string, std::string> table;
    return table;
}

// Returns a copy, so the expansion runs without the mutex and a setMacro from another thread
// cannot change the table halfway through a load.
std::map<std::string, std::string> BuiltInSnapshot()
{
    std::lock_guard<std::mutex> guard(BuiltInLock());
    return BuiltInTable();
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One left-to-right pass over `text`: each %NAME% (blanks around the name
// ignored) becomes the built-in value, else the value of section "MACROS",
// else stays as written. What was copied in is not scanned again.
std::string ExpandEnvconfigMacros(const UIniProfile& profile, const std::map<std::string, std::string>& builtIn,
                                  const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    std::string value(text);
    // With BaseDir built in as "/d", "%BaseDir%/x%" first yields "/d", then "/x", and the last "%"
    // is copied as it stands because no other one closes it.
    size_t pos = 0;
    while (pos < value.size())
    {
        size_t open = value.find('%', pos);
        if (open == std::string::npos)
        {
            out.append(value, pos, std::string::npos);
            break;
        }
        out.append(value, pos, open - pos);
        size_t close = value.find('%', open + 1);
        if (close == std::string::npos)
        {
            out.append(value, open, std::string::npos);
            break;
        }
        size_t first = open + 1;
        size_t last = close;
        // Both loops stop where the ends meet, so "%%" and "% %" leave an empty name and are
        // copied unchanged; a doubled percent sign is not reduced to one.
        while (first < last && IsBlank(value[first]))
            ++first;
        while (last > first && IsBlank(value[last - 1]))
            --last;
        std::string name = value.substr(first, last - first);
        std::string reference = value.substr(open, close - open + 1);

        if (name.empty())
        {
            out += reference;
        }
        else if (auto it = builtIn.find(name); it != builtIn.end())
        {
            out += it->second;
        }
        else if (const char* macro = profile.GetValue("MACROS", name.c_str()))
        {
            out += macro;
        }
        else
        {
            out += reference;
        }
        pos = close + 1;
    }
    return out;
}

int AtoI(const char* text)
{
    // Parsing stops at the first character that is not a digit: "12px" gives 12, while "abc" and
    // "0x10" give 0.
    return static_cast<int>(std::strtol(text, nullptr, 10));
}
} // namespace

namespace
{
// Holds the parser's lock for one scope.
class HeldLock
{
public:
    explicit HeldLock(ULock* lock) : m_pLock(lock) { m_pLock->Lock(); }
    ~HeldLock() { m_pLock->Unlock(); }
    // A copy would unlock the same lock a second time.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    ULock* m_pLock;
};
} // namespace

// Both objects exist, empty, from the start, so the enumerations can dereference the profile even
// when no file was ever loaded.
UEnvironmentConfigParser::UEnvironmentConfigParser()
    : m_pKeyMap(new KeyMap), m_pProfile(new UIniProfile_Std), m_strPath(), m_bClear(true), m_bLoaded(false),
      m_pLock(new ULock)
{
}

UEnvironmentConfigParser::~UEnvironmentConfigParser()
{
    // Only the objects in force are deleted by hand; the retired ones go with their vectors.
    delete m_pProfile.load();
    delete m_pKeyMap.load();
    delete m_pLock;
}

void UEnvironmentConfigParser::BindProfileFile(const char* path)
{
    // Binding reads nothing. Once a file is loaded, its values stay in force until Reload.
    HeldLock held(m_pLock);
    m_strPath = UString(path);
}

void UEnvironmentConfigParser::AddEnumSectionKeys(const char* section, UStringArray& key_name_list,
                                                  UStringArray& value_list)
{
    ZUF_ASSERT(!m_bLoaded);
    ZUF_ASSERT(key_name_list.size() == value_list.size());
    HeldLock held(m_pLock);
    UIniProfile_Std* profile = m_pProfile.load(std::memory_order_relaxed);
    for (int i = 0; i < key_name_list.size(); ++i)
    {
        const char* value = value_list[i];
        if (value == nullptr || section == nullptr || key_name_list[i] == nullptr)
            continue;
        // Entered twice: in the current profile, and in the list from which LoadLocked fills each
        // new profile.
        profile->SetValue(section, key_name_list[i], value);
        m_vAddedEntries.emplace_back(section, key_name_list[i], value);
    }
    // Makes LoadFile keep what the profile already holds; otherwise the added entries would be
    // lost on loading.
    m_bClear = false;
}

void UEnvironmentConfigParser::setMacro(std::map<std::string, std::string> macros)
{
    std::lock_guard<std::mutex> guard(BuiltInLock());
    BuiltInTable() = std::move(macros);
}

bool UEnvironmentConfigParser::LoadLocked()
{
    auto profile = std::make_unique<UIniProfile_Std>();
    for (const auto& [section, name, value] : m_vAddedEntries)
        profile->SetValue(section.c_str(), name.c_str(), value.c_str());
    // A missing, unreadable or empty file changes nothing.
    if (!profile->LoadFile(m_strPath.CStr(), m_bClear))
        return false;
    std::map<std::string, std::string> builtIn = BuiltInSnapshot();
    // Values are expanded once per load, so lookups can return pointers to finished texts, and a
    // changed macro shows only after the next load.
    auto keyMap = std::make_unique<KeyMap>();
    UStringArray keys;
    profile->EnumSectionKeys("CONFIG", keys);
    for (int i = 0; i < keys.size(); ++i)
    {
        const char* key = keys[i];
        (*keyMap)[key] = ExpandEnvconfigMacros(*profile, builtIn, profile->GetValue("CONFIG", key));
    }
    // Readers that loaded the old pointers go on reading the old objects,
    // which are kept.
    m_vRetiredKeyMaps.emplace_back(m_pKeyMap.exchange(keyMap.release(), std::memory_order_acq_rel));
    // The two swaps are separate, so the new key map can briefly stand beside the old profile.
    // Each lookup reads just one of them and does not notice.
    m_vRetiredProfiles.emplace_back(m_pProfile.exchange(profile.release(), std::memory_order_acq_rel));
    return true;
}

void UEnvironmentConfigParser::LoadEnvconfigFile()
{
    // The acquire pairs with the release store after loading: a thread that sees true also sees
    // the finished map.
    if (m_bLoaded.load(std::memory_order_acquire))
        return;
    HeldLock held(m_pLock);
    // Another thread may have loaded the file while this one waited for the lock.
    if (m_bLoaded.load(std::memory_order_relaxed))
        return;
    // A failed load leaves the parser unloaded, and the next lookup tries
    // again.
    if (LoadLocked())
        m_bLoaded.store(true, std::memory_order_release);
}

bool UEnvironmentConfigParser::Reload()
{
    HeldLock held(m_pLock);
    if (!LoadLocked())
        return false;
    m_bLoaded.store(true, std::memory_order_release);
    return true;
}

const char* UEnvironmentConfigParser::GetLocation(const char* key, bool flag)
{
    // Null can mean an unknown key or a file that could not be loaded; in the second case every
    // call tries the file again.
    LoadEnvconfigFile();
    if (key == nullptr || !m_bLoaded.load(std::memory_order_acquire))
        return nullptr;
    const KeyMap* keyMap = m_pKeyMap.load(std::memory_order_acquire);
    auto it = keyMap->find(key);
    return it == keyMap->end() ? nullptr : it->second.c_str();
}

int UEnvironmentConfigParser::GetKeyValue(const char* key, int defaultValue)
{
    const char* value = GetLocation(key, true);
    return value ? AtoI(value) : defaultValue;
}

void UEnvironmentConfigParser::EnumSectionKeys(const char* section, UStringArray& keys)
{
    // If loading fails, the profile in force is enumerated all the same, with no more than the
    // added entries in it.
    LoadEnvconfigFile();
    m_pProfile.load(std::memory_order_acquire)->EnumSectionKeys(section, keys);
}

void UEnvironmentConfigParser::EnumSectionKeys(const char* section, UStringArray& keys, UStringArray& values)
{
    LoadEnvconfigFile();
    m_pProfile.load(std::memory_order_acquire)->EnumSectionKeys(section, keys, values);
}

void UEnvironmentConfigParser::Print() const
{
    std::printf("The map structure in the UEnvironmentConfigParser is :\n");
    // Does not trigger a load, so before the first lookup no entries are printed.
    for (const auto& entry : *m_pKeyMap.load())
        std::printf("%s%s%s", entry.first.c_str(), " => ", entry.second.c_str());
}
