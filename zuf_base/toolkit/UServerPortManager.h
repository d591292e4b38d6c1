#pragma once

#include "ZufBaseExport.h"

#include <atomic>

class USpinLock;
class UServerPortManagerPrivate;

// The process-wide register of the network ports the system's servers use,
// by service name: static and default ports read from the port information
// file (location "PORT_INFO_FILE" of the base library's configuration, INI
// sections "StaticPortInfo" and "DefaultPortInfo", name=port), and ports
// registered while the program runs. It also answers whether a port is free:
// not reserved by the register and not used by any socket on the machine.
class ZUF_BASE_EXPORT UServerPortManager
{
public:
    enum
    {
        LOWER_LIMIT = 1,
        UPPER_LIMIT = 65535
    };

    // Made, and the port information file loaded, on the first call.
    static UServerPortManager* GetInstance();
    // For tests: destroys the manager, so the next GetInstance loads the
    // file of the configuration then in force.
    static void ReleaseInstance();

    // The port of the name among the registered, then the static, then the
    // default ports; -1 when none has the name.
    int GetPort(const char* service_name);
    // True when the port is in range, is neither a registered nor a static
    // port (default ports do not count) and no socket of the machine has it
    // as its local or remote port. A machine whose socket tables cannot be
    // read counts the port as free.
    bool CheckPort(int port);

    virtual ~UServerPortManager();
    UServerPortManager(const UServerPortManager&) = delete;
    UServerPortManager& operator=(const UServerPortManager&) = delete;

private:
    friend class UServerPortManagerTestAccess;

    UServerPortManager();

    // False, nothing changed, for a port out of range or not free; a name
    // already registered keeps its port.
    bool Register(const char* service_name, int port);
    void Unregister(const char* service_name);

    UServerPortManagerPrivate* m_pPrivate;

    // Guards the creation of the instance.
    static USpinLock sLock;
    static std::atomic<UServerPortManager*> s_pInstance;
};
