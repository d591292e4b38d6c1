#include "UID.h"

#include "UException.h"
#include "UIDGenerator.h"

#include <atomic>

namespace
{
std::atomic<UID::ObjectIdReader> g_ObjectIdReader{nullptr};
}

UID::ObjectIdReader UID::SetObjectIdReader(ObjectIdReader reader)
{
    return g_ObjectIdReader.exchange(reader);
}

UID* UID::GetInstance()
{
    // Made once, safely from any thread, and deliberately never destroyed:
    // objects destroyed while the process exits (statics of other libraries
    // included) still hand their ids back, and must not find the registry
    // gone. The process's end reclaims it.
    static UID* const instance = new UID;
    return instance;
}

void UID::ResetForTesting()
{
    UID* registry = GetInstance();
    *registry->mGlobal = UIDGenerator(GlobalFirst, GlobalLast);
    *registry->mLocal = UIDGenerator(LocalFirst, LocalLast);
}

UID::UID() : mGlobal(new UIDGenerator(GlobalFirst, GlobalLast)), mLocal(new UIDGenerator(LocalFirst, LocalLast))
{
}

UID::~UID()
{
    delete mGlobal;
    delete mLocal;
}

int UID::GetNewGlobalID()
{
    return mGlobal->GetNewID();
}

int UID::GetNewLocalID()
{
    return mLocal->GetNewID();
}

bool UID::Carries(const UObject* obj, int id) const
{
    ObjectIdReader reader = g_ObjectIdReader.load();
    if (reader == nullptr)
    {
        ZUF_ASSERT_MSG(NULL != reader, "no object id reader installed");
        return true;
    }
    return reader(obj) == id;
}

void UID::RegisterID(int id, UObject* obj)
{
    UIDGenerator* generator = nullptr;
    if (mGlobal->IsValidID(id))
        generator = mGlobal;
    else if (mLocal->IsValidID(id))
        generator = mLocal;
    else
        return;

    const bool global = generator == mGlobal;
    if (obj == nullptr)
    {
        if (global)
            ZUF_ASSERT(NULL != obj);
        generator->RegisterID(id, nullptr);
        return;
    }

    if (Carries(obj, id))
    {
        generator->RegisterID(id, global ? obj : nullptr);
        return;
    }

    // The object did not take the id. Hand it back, unless someone else holds
    // it registered: freeing it then would give a live object's id away.
    if (generator->Exist(id))
    {
        ZUF_ASSERT_MSG(false, "an object that does not carry the id hands back a registered id");
        return;
    }
    generator->ReleaseID(id);
}

void UID::ReleaseID(int id, UObject* obj)
{
    if (mGlobal->IsValidID(id))
        mGlobal->ReleaseID(id, obj);
    else if (mLocal->IsValidID(id))
        mLocal->ReleaseID(id, nullptr);
}

bool UID::Exist(int id) const
{
    if (mGlobal->IsValidID(id))
        return mGlobal->Exist(id);
    if (mLocal->IsValidID(id))
        return mLocal->Exist(id);
    return false;
}

UObject* UID::FromID(int id) const
{
    if (mGlobal->IsValidID(id))
        return mGlobal->FromID(id);
    if (mLocal->IsValidID(id))
        return mLocal->FromID(id);
    return nullptr;
}
