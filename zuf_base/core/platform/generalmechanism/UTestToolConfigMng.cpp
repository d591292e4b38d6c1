/*
 * Loads the test switches from the "Options" section of an ini file into one shared object.
 * GetInstance creates and configures it on first use; GetAutoReplayStatus and SetSwitchStatus run
 * Configure again on the same object, so values the file does not set carry over from the previous
 * read.
 */
#include "UTestToolConfigMng.h"

#include "UExecutableFile.h"
#include "UPrivateProfile.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
const char kFileName[] = "test_tool_config.ini";
const char kSection[] = "Options";
constexpr size_t kValueSize = 64;

// Serialises creation and deletion; callers that find the instance already published do not take
// it.
std::mutex g_InstanceLock;
std::atomic<UTestToolConfigMng*> g_Instance{nullptr};

// Switch keys that only ever turn their flag on.
struct SwitchKey
{
    const char* key;
    bool UTestToolConfigMng::*flag;
};
} // namespace

UTestToolConfigMng::UTestToolConfigMng() = default;

UTestToolConfigMng* UTestToolConfigMng::GetInstance()
{
    UTestToolConfigMng* instance = g_Instance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    // Another thread may have created the instance while this one waited. The mutex already gives
    // the ordering, so a relaxed load is enough.
    instance = g_Instance.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new UTestToolConfigMng;
        instance->Configure();
        // Published only after Configure, and with release order to match the acquire load above,
        // so no thread sees a half-filled object.
        g_Instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void UTestToolConfigMng::ResetForTesting()
{
    std::lock_guard<std::mutex> guard(g_InstanceLock);
    // Pointers handed out earlier become invalid; the next GetInstance reads the file afresh.
    delete g_Instance.exchange(nullptr);
}

void UTestToolConfigMng::Configure()
{
    static const SwitchKey kSwitches[] = {
        {"BullseyeCoverage", &UTestToolConfigMng::m_bBullseyeCoverage},
        {"ModeChangeTest", &UTestToolConfigMng::m_bModeChangeTest},
        {"ModeChangeTestAutoStart", &UTestToolConfigMng::m_bModeChangeTestAutoStart},
        {"ModeChangeTestResultVerify", &UTestToolConfigMng::m_bModeChangeTestResultVerify},
        // The key is spelled with a trailing blank; blanks around key names
        // are not significant in the file.
        {"ModeChangeTestCaseResultVerify ", &UTestToolConfigMng::m_bModeChangeTestCaseResultVerify},
        {"ModeChangeTestWithServer", &UTestToolConfigMng::m_bModeChangeTestWithServer},
        {"ModeChangeTestServerAutoStart", &UTestToolConfigMng::m_bModeChangeTestServerAutoStart},
        {"MultiLanguageTest", &UTestToolConfigMng::m_bMultiLanguageTest},
        {"TimeAccuracyTest", &UTestToolConfigMng::m_bTimeAccuracyTest},
        {"PODCoverage", &UTestToolConfigMng::m_bPODCoverage},
        {"AutoPerfTest", &UTestToolConfigMng::m_bAutoPerfTest},
        {"FunctionProfile", &UTestToolConfigMng::m_bFunctionProfile},
        {"MsgProfile", &UTestToolConfigMng::m_bMsgProfile},
        {"VLDImplicit", &UTestToolConfigMng::m_bVLDImplicit},
        {"KeyboardTestOff", &UTestToolConfigMng::m_bKeyboardTestOff},
        {"KeyPressTestAutoStart", &UTestToolConfigMng::m_bKeyPressTestAutoStart},
        {"ErrorImageNeedPause", &UTestToolConfigMng::m_bErrorImageNeedPause},
    };
    char value[kValueSize];
    // Each call overwrites the same buffer and returns it, so a result must be used before the
    // next read.
    auto read = [&value](const char* key, const char* defaultValue) {
        UPrivateProfile::GetString(kFileName, kSection, key, defaultValue, value, sizeof(value));
        return value;
    };

    // Assigned in both directions, with "on" standing in for a missing key, unlike the switches in
    // the table.
    m_bVLD = StrToBool(read("VLD", "on"));
    for (const SwitchKey& s : kSwitches)
        if (StrToBool(read(s.key, "")))
            this->*s.flag = true;
    StrToSwitch(read("ModeChangeTestExceptionHandle", ""));
    // Also assigned directly, so a later read can turn it off again.
    m_bAutoReplay = StrToBool(read("AutoReplay", ""));
    // atoi gives 0 for missing or non-numeric text, and the current limit then stays.
    if (const int crashTime = std::atoi(read("MaxReplayCrashTime", "")); crashTime != 0)
        m_nMaxReplayCrashTime = crashTime;
}

bool UTestToolConfigMng::StrToSwitch(char* text)
{
    // Accepts exactly one digit from 1 to 6. "3" stores 3 and sets the switch; "1" stores 1 but
    // returns false without setting it; "0", "7" and "12" change nothing.
    if (text == nullptr || std::strlen(text) != 1 || text[0] < '1' || text[0] > '6')
        return false;
    m_nExceptionHandle = text[0] - '0';
    if (m_nExceptionHandle == 1)
        return false;
    m_bExceptionSwitch = true;
    return true;
}

bool UTestToolConfigMng::StrToBool(char* text)
{
    return UPrivateProfile::IsSwitchOn(text);
}

bool UTestToolConfigMng::GetAutoReplayStatus()
{
    // Reads the file on every call, so an edit made while the program runs is seen.
    Configure();
    return m_bAutoReplay;
}

void UTestToolConfigMng::SetSwitchStatus(std::string key, std::string value)
{
    const std::string path = UExecutableFile::PathOf(kFileName);
    UPrivateProfile::WriteString(path.c_str(), kSection, key.c_str(), value.c_str());
    // Brings the members in line with the value just written.
    Configure();
}
