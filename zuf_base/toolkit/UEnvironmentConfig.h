#pragma once

#include "ZufBaseExport.h"

class UEnvironmentConfigParser;
class UStringArray;

// The process-wide environment configuration of a program: bound at start-up
// to the envconfig.ini of the program's folder, then asked for locations and
// switches by every part of the program.
//
// Built-in macros (setMacro), from the folder of the base library's own file
// (dir): BaseDir = dir/data, UserBaseDir = dir/UserData, LogDir =
// dir/UserData/Log, and from section "General" of dir/UserData/Setting/Basic/
// Basic_Setting.ini: PatientDataDir (PatientDBPath, else dir/UserData),
// BaseTempDir (TempFilePath, else dir/UserData/temporary) and NLS (Language;
// no entry without one).
class ZUF_BASE_EXPORT UEnvironmentConfig
{
public:
    // Created on the first call, safely from any thread; lives until the
    // process ends.
    static UEnvironmentConfig* GetInstance();

    UEnvironmentConfig();
    virtual ~UEnvironmentConfig();

    void BindProfileFile(const char* path);
    // Reads the bound file afresh (after a bind to another file, that one).
    // Texts handed out before stay valid until the process ends, so threads
    // that read locations meanwhile keep working. False, the values in force
    // kept, when the file cannot be read.
    bool Reload();
    // Builds the built-in macro table and installs it for every parser.
    void setMacro();
    const char* GetLocation(const char* key, bool flag);
    // atoi of the value; -1 when the key is absent.
    int GetKeyValue(const char* key);
    void EnumSectionKeys(const char* section, UStringArray& keys);
    void EnumSectionKeys(const char* section, UStringArray& keys, UStringArray& values);

    // For tests: makes setMacro derive the built-in macros from `dir`
    // instead of the library's own folder; null goes back to that folder.
    static void OverrideBaseDirForTesting(const char* dir);
    // For test programs, which run many cases in one process: forgets the
    // bound file and everything loaded from it, as before the first
    // BindProfileFile. Pointers from earlier lookups become invalid. Not
    // locked: no other thread may use the configuration meanwhile.
    void ResetForTesting();

    UEnvironmentConfig(const UEnvironmentConfig&) = delete;
    UEnvironmentConfig& operator=(const UEnvironmentConfig&) = delete;

private:
    UEnvironmentConfigParser* m_pParser;
};
