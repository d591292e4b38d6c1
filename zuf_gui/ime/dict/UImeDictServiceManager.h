#pragma once

#include "ZufGuiExport.h"

#include <map>

class UImeDbService;

// The process-wide registry of dictionary services: the service that
// answers for each language number, owned by the registry. The host
// registers the services it wants (the toolkit registers none) on the main
// thread before input is used; other threads only read it.
class ZUF_GUI_EXPORT UImeDictServiceManager
{
public:
    // Made on first use, from any thread; deleted at process exit with every
    // service it holds.
    static UImeDictServiceManager* GetInstance();

    // The service of the language; null when none is registered.
    UImeDbService* GetImeDbService(int n_language) const;
    // Deletes the service registered for the language (unless it is this
    // same one), runs the new one's InitDb and keeps it. A null service, or
    // one registered for another language, is refused and changes nothing.
    void RegisterImeService(int n_language, UImeDbService* p_service);
    // Deletes the language's service and forgets it; nothing for a
    // language without one.
    void UnRegisterImeService(int n_language);

    UImeDictServiceManager(const UImeDictServiceManager&) = delete;
    UImeDictServiceManager& operator=(const UImeDictServiceManager&) = delete;

private:
    UImeDictServiceManager();
    ~UImeDictServiceManager();

    std::map<int, UImeDbService*>* m_pServices;
};
