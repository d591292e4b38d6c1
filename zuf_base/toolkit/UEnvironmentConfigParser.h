#pragma once

#include "ZufBaseExport.h"
#include "UString.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class UIniProfile_Std;
class ULock;
class UStringArray;

// Binds one envconfig.ini and answers where a location is or how a switch
// is set: the keys of its section "CONFIG", whose values have their %NAME%
// macro references replaced once, when the file is loaded at the first
// lookup. Macros come from the process-wide built-in table first, then from
// the file's section "MACROS"; an unknown macro stays as written and
// replacements are not expanded again.
//
// Calling order: BindProfileFile, then AddEnumSectionKeys or the built-in
// table (start-up, no lock), then lookups and reloads from any thread.
//
// Reload reads the bound file afresh while other threads look values up:
// the new values replace the old ones in one step, and every text handed
// out before stays valid as long as the parser lives (a worker may hold a
// folder it read while another thread reloads).
class ZUF_BASE_EXPORT UEnvironmentConfigParser
{
public:
    UEnvironmentConfigParser();
    virtual ~UEnvironmentConfigParser();

    void BindProfileFile(const char* path);
    // Reads the bound file again, with the entries added by
    // AddEnumSectionKeys and the built-in macros as they are now. False, the
    // values in force kept, when the file cannot be read.
    bool Reload();
    // Adds names[i] = values[i] to `section` of the profile before it is
    // loaded; the added entries come before the file's own.
    void AddEnumSectionKeys(const char* section, UStringArray& names, UStringArray& values);
    // Replaces the process-wide built-in macro table (shared by every parser).
    void setMacro(std::map<std::string, std::string> macros);

    // The expanded value of `key` in section "CONFIG", or null. The pointer
    // lives as long as the parser. `flag` has no effect.
    const char* GetLocation(const char* key, bool flag);
    // atoi of the value, or `defaultValue` when the key is absent.
    int GetKeyValue(const char* key, int defaultValue);
    // The entries of any section as written in the file (not expanded).
    void EnumSectionKeys(const char* section, UStringArray& keys);
    void EnumSectionKeys(const char* section, UStringArray& keys, UStringArray& values);

    UEnvironmentConfigParser(const UEnvironmentConfigParser&) = delete;
    UEnvironmentConfigParser& operator=(const UEnvironmentConfigParser&) = delete;

private:
    using KeyMap = std::map<std::string, std::string>;

    void LoadEnvconfigFile();
    // Reads the bound file into a new profile and key map and publishes
    // both; the previous ones are kept. Under the lock.
    bool LoadLocked();
    void Print() const;

    std::atomic<KeyMap*> m_pKeyMap;
    std::atomic<UIniProfile_Std*> m_pProfile;
    // Profiles and key maps replaced by a reload: texts handed out from them
    // stay valid until the parser goes.
    std::vector<std::unique_ptr<KeyMap>> m_vRetiredKeyMaps;
    std::vector<std::unique_ptr<UIniProfile_Std>> m_vRetiredProfiles;
    // The entries added before the first load, in order, put again into
    // every profile a reload makes.
    std::vector<std::tuple<std::string, std::string, std::string>> m_vAddedEntries;
    UString m_strPath;
    bool m_bClear;
    // Set once, under the lock, after the key map is complete; lookups that
    // see it need no lock.
    std::atomic<bool> m_bLoaded;
    ULock* m_pLock;
};
