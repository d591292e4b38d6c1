#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>

class UDeleteLaterObjectList;

// The deferred-deletion lists of the process, one per thread, made on first
// use.
//
// The objects still queued when the library shuts down are deleted by
// ShutDown, an explicit step of the library's shut-down, while the rest of
// the framework (id map, subscriptions, logging) still stands. The manager
// itself is never destroyed by the process's exit, so no framework object is
// ever deleted during static destruction.
class ZUF_BASE_EXPORT UDeleteLaterObjectListManager
{
public:
    static UDeleteLaterObjectListManager* Instance();

    // The list of a thread, created empty on first request.
    UDeleteLaterObjectList* GetObjectList(uint32_t threadId);

    // Deletes every object still queued on any thread's list, on the calling
    // thread (the main task, with the other threads of the framework ended),
    // together with the objects that those destructors queue. True when any
    // object was deleted. The lists stay and take later requests.
    static bool ShutDown();

    virtual ~UDeleteLaterObjectListManager();

    UDeleteLaterObjectListManager(const UDeleteLaterObjectListManager&) = delete;
    UDeleteLaterObjectListManager& operator=(const UDeleteLaterObjectListManager&) = delete;

private:
    UDeleteLaterObjectListManager() = default;

    std::map<uint32_t, UDeleteLaterObjectList*> mLists;
};
