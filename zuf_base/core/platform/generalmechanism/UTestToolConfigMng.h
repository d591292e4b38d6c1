#pragma once

#include "ZufBaseExport.h"

#include <string>

// The switches of the test and diagnosis tools, read from the section
// "Options" of test_tool_config.ini in the current folder. Switches only turn
// on during a process (a key removed from the file needs a restart), apart
// from "VLD" and "AutoReplay", which follow the file; automatic replay is
// read afresh on every question, as the crash path asks it.
class ZUF_BASE_EXPORT UTestToolConfigMng
{
public:
    // The process-wide object; the first use reads the file. Safe to call
    // from several threads at once.
    static UTestToolConfigMng* GetInstance();

    bool GetVLDStatus() const { return m_bVLD; }
    bool GetBullseyeStatus() const { return m_bBullseyeCoverage; }
    bool GetModeChangeStatus() const { return m_bModeChangeTest; }
    bool GetModeChangeAutoStatus() const { return m_bModeChangeTestAutoStart; }
    bool GetModeChangeResultVerifyStatus() const { return m_bModeChangeTestResultVerify; }
    bool GetModeChangeTestCaseVerifyStatus() const { return m_bModeChangeTestCaseResultVerify; }
    // The number 1-6 of "ModeChangeTestExceptionHandle" (0 when never set)
    // and whether it selects an exception test (2-6).
    int GetExceptionHandleStatus() const { return m_nExceptionHandle; }
    bool GetExceptionSwitch() const { return m_bExceptionSwitch; }
    bool GetModeChangeTestWithServer() const { return m_bModeChangeTestWithServer; }
    bool GetModeChangeTestAutoStartWithServer() const { return m_bModeChangeTestServerAutoStart; }
    bool GetMultiLanguageStatus() const { return m_bMultiLanguageTest; }
    bool GetTimeAccuracyStatus() const { return m_bTimeAccuracyTest; }
    bool GetPodCoverageStatus() const { return m_bPODCoverage; }
    bool GetAutoPerfStatus() const { return m_bAutoPerfTest; }
    bool GetFuncProfileStatus() const { return m_bFunctionProfile; }
    bool GetMsgProfileStatus() const { return m_bMsgProfile; }
    bool GetVLDImplicitStatus() const { return m_bVLDImplicit; }
    bool GetKeyboardTestOffStatus() const { return m_bKeyboardTestOff; }
    bool GetKeyboardTestAutoPowerOnStatus() const { return m_bKeyPressTestAutoStart; }
    // Reads the file again first, so a change is seen at once.
    bool GetAutoReplayStatus();
    int GetMaxReplayCrashTime() const { return m_nMaxReplayCrashTime; }
    bool GetErrorImageNeedStatus() const { return m_bErrorImageNeedPause; }

    // Writes the value into test_tool_config.ini next to the executable, then
    // reads the file of the current folder again.
    void SetSwitchStatus(std::string key, std::string value);

    // For tests: forgets the object, so that the next GetInstance reads the
    // file into a new one with the defaults. No other thread may use it.
    static void ResetForTesting();

    UTestToolConfigMng(const UTestToolConfigMng&) = delete;
    UTestToolConfigMng& operator=(const UTestToolConfigMng&) = delete;

private:
    UTestToolConfigMng();
    void Configure();
    bool StrToSwitch(char* text);
    bool StrToBool(char* text);

    bool m_bVLD = true;
    bool m_bBullseyeCoverage = false;
    bool m_bModeChangeTest = false;
    bool m_bModeChangeTestAutoStart = false;
    bool m_bModeChangeTestResultVerify = false;
    bool m_bModeChangeTestCaseResultVerify = false;
    int m_nExceptionHandle = 0;
    bool m_bExceptionSwitch = false;
    bool m_bModeChangeTestWithServer = false;
    bool m_bModeChangeTestServerAutoStart = false;
    bool m_bMultiLanguageTest = false;
    bool m_bTimeAccuracyTest = false;
    bool m_bPODCoverage = false;
    bool m_bAutoPerfTest = false;
    bool m_bFunctionProfile = false;
    bool m_bMsgProfile = false;
    bool m_bVLDImplicit = false;
    bool m_bKeyboardTestOff = false;
    bool m_bKeyPressTestAutoStart = false;
    bool m_bAutoReplay = false;
    int m_nMaxReplayCrashTime = 0;
    bool m_bErrorImageNeedPause = false;
};
