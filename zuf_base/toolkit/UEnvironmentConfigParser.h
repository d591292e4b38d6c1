#pragma once

#include "ZufBaseExport.h"
#include "UString.h"

#include <atomic>
#include <map>
#include <string>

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
// table (start-up, no lock), then lookups from any thread.
class ZUF_BASE_EXPORT UEnvironmentConfigParser
{
public:
    UEnvironmentConfigParser();
    virtual ~UEnvironmentConfigParser();

    void BindProfileFile(const char* path);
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
    void LoadEnvconfigFile();
    void Print() const;

    std::map<std::string, std::string>* m_pKeyMap;
    UIniProfile_Std* m_pProfile;
    UString m_strPath;
    bool m_bClear;
    // Set once, under the lock, after the key map is complete; lookups that
    // see it need no lock.
    std::atomic<bool> m_bLoaded;
    ULock* m_pLock;
};
