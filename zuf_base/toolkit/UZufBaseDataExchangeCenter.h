#pragma once

#include "ZufBaseExport.h"
#include "UString.h"
#include "UStringArray.h"

// Where the program hands values to the base library at start-up: its module
// root folder, log and font folders, the screen's physical resolution, the
// video bit rates and extra configuration macros. A folder that was not
// handed over reads as null (the system log folder falls back to the
// library's configuration); an integer left at -1 is read from the library's
// layout information file instead.
//
// Values are handed over at start-up, before the library first needs them;
// the setters take no lock.
class ZUF_BASE_EXPORT UZufBaseDataExchangeCenter
{
public:
    // Made on the first call (safe when several threads make it at once) and
    // kept until the process ends.
    static UZufBaseDataExchangeCenter* Instance();

    void SetFontDir(UString& dir);
    void SetSystemLogDir(UString& dir);
    void SetModuleRootDir(UString& dir);
    const char* GetFontDir();
    // The handed-over folder, else the location "SystemLogDir" of the
    // library's configuration (null when that has none).
    const char* GetSystemLogDir();
    const char* GetModuleRootDir();

    // -1 hands the value back to the layout information file.
    void SetMachinePhysicDPI(int dpi);
    void SetAVIEncodeHighDefinitionBitRate(int rate);
    void SetAVIEncodeStardardDefinitionBitRate(int rate);
    void SetAVIEncodeLowDefinitionBitRate(int rate);
    int GetMachinePhysicDPI();
    int GetAVIEncodeHighDefinitionBitRate();
    int GetAVIEncodeStardardDefinitionBitRate();
    int GetAVIEncodeLowDefinitionBitRate();

    // Macros for the library's configuration, used when the configuration
    // manager binds it from the module root.
    void SetEnvironmentMacrosConfig(UStringArray& names, UStringArray& values);
    void GetEnvironmentMacrosConfig(UStringArray& names, UStringArray& values);

    virtual ~UZufBaseDataExchangeCenter();
    UZufBaseDataExchangeCenter(const UZufBaseDataExchangeCenter&) = delete;
    UZufBaseDataExchangeCenter& operator=(const UZufBaseDataExchangeCenter&) = delete;

private:
    UZufBaseDataExchangeCenter();

    static UZufBaseDataExchangeCenter* mInstance;

    UString m_strFontDir;
    UString m_strSystemLogDir;
    UString m_strModuleRootDir;
    UStringArray m_MacroNames;
    UStringArray m_MacroValues;
    int m_nMachinePhysicDPI;
    int m_nAVIEncodeHighDefinitionBitRate;
    int m_nAVIEncodeStardardDefinitionBitRate;
    int m_nAVIEncodeLowDefinitionBitRate;
};
