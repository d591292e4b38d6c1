#include "UDeleteLaterObjectListManager.h"

#include "UDeleteLaterObjectList.h"
#include "UMutexLock.h"
#include "UScopedLocker.h"

#include <vector>

namespace
{
// Guards the creation of the manager and every access to its map. Made on
// first use (safely from any thread) and kept to the end of the process.
UMutexLock* ProcessMutex()
{
    static UMutexLock* const mutex = new UMutexLock;
    return mutex;
}

UDeleteLaterObjectListManager* g_Instance = nullptr;
} // namespace

UDeleteLaterObjectListManager* UDeleteLaterObjectListManager::Instance()
{
    UScopedLocker guard(ProcessMutex());
    if (g_Instance == nullptr)
        g_Instance = new UDeleteLaterObjectListManager;
    return g_Instance;
}

UDeleteLaterObjectListManager::~UDeleteLaterObjectListManager()
{
    UScopedLocker guard(ProcessMutex());
    for (auto& entry : mLists)
        delete entry.second;
    mLists.clear();
}

UDeleteLaterObjectList* UDeleteLaterObjectListManager::GetObjectList(uint32_t threadId)
{
    UScopedLocker guard(ProcessMutex());
    UDeleteLaterObjectList*& list = mLists[threadId];
    if (list == nullptr)
        list = new UDeleteLaterObjectList(static_cast<int>(threadId));
    return list;
}

bool UDeleteLaterObjectListManager::ShutDown()
{
    UDeleteLaterObjectListManager* manager = Instance();
    bool any = false;
    for (bool round = true; round;)
    {
        std::vector<UDeleteLaterObjectList*> lists;
        {
            UScopedLocker guard(ProcessMutex());
            for (auto& entry : manager->mLists)
                lists.push_back(entry.second);
        }
        // Outside the process-wide mutex: the destructors may queue objects
        // of their own (on any list, a new one included), which the next
        // round deletes. The lists themselves stay: a thread may still hold
        // one.
        round = false;
        for (UDeleteLaterObjectList* list : lists)
            round = list->DeleteAll() || round;
        any = any || round;
    }
    return any;
}
