#pragma once

#include "ZufBaseExport.h"

#include <mutex>
#include <string>
#include <vector>

class UDesktopSession;

// Keeps the system's main window in front of other programs. While
// monitoring is on, each SetWinState brings the main window (the one kept by
// RudevUrudev) back to the front unless a visible window has the title of an
// allowed program, and logs each outside program that took the front. The
// allowed programs and the switch that lets monitoring start are in the
// monitor's INI file, named by SYSTEMEXPROGRAM_FILE in envconfig.ini next to
// the executable. Without a desktop every operation on windows fails.
class ZUF_BASE_EXPORT UWinMonitorProxy
{
public:
    // The process-wide object, made (and its INI file read) on first use.
    static UWinMonitorProxy* Instance();
    // For tests: forgets the object and the remembered titles; the next
    // Instance reads the configuration again. No other thread may use it.
    static void ResetForTesting();

    // The monitor INI path from envconfig.ini, macros expanded, into out
    // (255 bytes); nothing is written when the key is missing or empty.
    void GetFilePath(char* out);
    // Reads the allowed-window entries of the INI file.
    void GetMaskInfo();
    // A value of the INI file (out: 255 bytes); true when it is not empty.
    bool GetValue(const char* section, const char* key, char* out);
    // Writes a value into the INI file; true when it is not empty.
    bool SetValue(const char* section, const char* key, char* value);

    // The "enable" switch of "TitleInfo", read from the file.
    bool IsStarted();
    // Turn monitoring on (when the file allows it) or off; with notify the
    // main window is told (message 1285: 0 for start, 1 for stop).
    void Start(bool notify);
    void Stop(bool notify);

    // True when a visible window's title contains an enabled allowed name.
    bool TitleMask();
    // True when it brought the main window to the front.
    bool SetWinState();

    UWinMonitorProxy(const UWinMonitorProxy&) = delete;
    UWinMonitorProxy& operator=(const UWinMonitorProxy&) = delete;

private:
    UWinMonitorProxy();
    bool TitleMask(UDesktopSession& desktop);
    void PostToMainWindow(unsigned message, unsigned wParam, unsigned lParam);

    friend class UWinMonitorProxyTestAccess;

    struct MaskItem
    {
        char enable[255];
        char name[255];
    };

    bool m_bMonitoring = false;
    char m_FilePath[255] = {};
    std::vector<MaskItem> m_Items;
    bool m_bItemsMade = false;
    int m_nCount = 0;
    std::recursive_mutex m_Lock;

    // The title of the last outside program logged and of the front window.
    static std::string s_LastLoggedTitle;
    static std::string s_CurrentTitle;
};
