#pragma once

// What the system knows about the machine's network adapters, and changes
// to their set-up. All operations are static; the adapter list, the
// set-up changes and the reachability probes go through replaceable
// interfaces so that tests can install fakes.

#include "NetAdapterInfo.h"
#include "ZufBaseExport.h"

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UNetAdapterSource;
class UNetProber;
class UNetShell;
class UNetWorkThread;
class UString;

class ZUF_BASE_EXPORT UNetController
{
public:
    static void EnumNetAdapterInfo(std::vector<NetAdapterInfo>& list, bool includeVirtual);

    static bool GetAdapterInfo(const char* linkName, NetAdapterInfo& info, bool includeVirtual);
    static bool GetAdapterInfo(const UString& linkName, NetAdapterInfo& info, bool includeVirtual);
    static bool GetAdapterInfo(const GUID& adapterGuid, NetAdapterInfo& info, bool includeVirtual);
    static std::string GUIDToString(const GUID& guid);

    static bool GetAdapterState(const NetAdapterInfo& info, NetState& state);
    static bool GetAdapterState(const char* linkName, NetState& state);
    static bool GetAdapterState(const UString& linkName, NetState& state);
    static void GetIpState(const NetAdapterInfo& info, NetState& state);
    static void GetIpState(const char* linkName, NetState& state);
    static void GetIpState(const UString& linkName, NetState& state);

    // False, with nothing run, for a bad adapter name or address.
    static bool SetupIP(const char* linkName, bool dhcp, const char* ip, const char* mask, const char* gateway);
    static bool SetupIP(const UString& linkName, bool dhcp, const UString& ip, const UString& mask,
                        const UString& gateway);
    static bool StartNetwork(const char* linkName);
    static bool StartNetwork(const UString& linkName);
    static bool StopNetwork(const char* linkName);
    static bool StopNetwork(const UString& linkName);

    static bool Ping(const char* ip);
    static bool Ping(const UString& ip);

    static int GetHostName(std::string& name);
    static int SetHostName(const char* name);
    static int SetHostName(const UString& name);
    static int GetIpByName(const char* host, std::string& ip);
    static int GetIpByName(const UString& host, std::string& ip);

    // Starts the program (looked up on PATH) with the parameters split at
    // blanks, double quotes grouping; never through a shell. With wait, waits
    // for it and answers 0; otherwise answers the process id, which the
    // caller waits for. 0 when it could not start.
    static pid_t RunBackgroundCmd(const char* program, const char* parameters, bool wait);
    static pid_t RunBackgroundCmd(const UString& program, const UString& parameters, bool wait);

    static bool ExportConfigFile(const char* path);

    static bool GetLocalMac(uint8_t mac[6]);

    static void Init();
    static void DeInit();

    static unsigned GetOsMajorVersion();

    // Splits a parameter text as RunBackgroundCmd does; false for an
    // unclosed quote.
    static bool SplitParameters(const char* parameters, std::vector<std::string>& args);
    // An interface name the kernel would accept, safe to hand to a program.
    static bool IsValidLinkName(const char* name);

    static void SetSourceForTesting(std::shared_ptr<UNetAdapterSource> source);
    static void SetShellForTesting(std::shared_ptr<UNetShell> shell);
    static void SetProberForTesting(std::shared_ptr<UNetProber> prober);
    static void SetPauseForTesting(std::function<void(unsigned)> pause);
    // Puts the system interfaces back and forgets the MAC cache.
    static void ResetForTesting();

    UNetController() = delete;

protected:
    static bool GetLinkName(const char* adapterGuid, std::string& linkName);
    static bool IsWirelessAdapter(const char* adapterGuid, GUID& interfaceGuid);

private:
    friend class UNetControllerTestAccess;

    // Runs only scripts inside the network configuration file's folder.
    static bool LoadConfigFile(const char* path);

    static UNetWorkThread* m_pthread;
};
