#include "UXMLInital.h"

#include "UStrLogItem.h"
#include "USysLog.h"
#include "XmlSupport.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include <atomic>
#include <mutex>

namespace
{
// The platform's state. The library's own Initialize/Terminate are neither
// thread-safe nor aware of living documents, so every start and end goes
// through this one lock.
struct Runtime
{
    std::mutex lock;
    std::atomic<bool> up{false};
    int users = 0;          // living parsers and writers
    bool endWanted = false; // Terminate was called and not yet carried out
};

Runtime& State()
{
    // Never destroyed: parsers held by static objects may be destroyed after
    // this file's statics.
    static Runtime* runtime = new Runtime;
    return *runtime;
}

bool StartLocked(Runtime& rt)
{
    if (rt.up.load(std::memory_order_relaxed))
        return true;
    try
    {
        xercesc::XMLPlatformUtils::Initialize();
    }
    catch (const xercesc::XMLException&)
    {
        USysLog::Instance()->Error("zuvavir.zuf.base", UStrLogItem("UXMLInital::Initialize failed"));
        return false;
    }
    catch (...)
    {
        USysLog::Instance()->Error("zuvavir.zuf.base", UStrLogItem("UXMLInital::Initialize failed"));
        return false;
    }
    rt.up.store(true, std::memory_order_release);
    return true;
}

void StopLocked(Runtime& rt)
{
    if (!rt.up.load(std::memory_order_relaxed))
        return;
    xercesc::XMLPlatformUtils::Terminate();
    rt.up.store(false, std::memory_order_release);
    rt.endWanted = false;
}
} // namespace

namespace zuf_xml
{
bool AcquireRuntime()
{
    Runtime& rt = State();
    std::lock_guard<std::mutex> guard(rt.lock);
    if (!StartLocked(rt))
        return false;
    ++rt.users;
    return true;
}

void ReleaseRuntime()
{
    Runtime& rt = State();
    std::lock_guard<std::mutex> guard(rt.lock);
    if (rt.users > 0)
        --rt.users;
    if (rt.users == 0 && rt.endWanted)
        StopLocked(rt);
}

bool EnsureRuntime()
{
    Runtime& rt = State();
    if (rt.up.load(std::memory_order_acquire))
        return true;
    std::lock_guard<std::mutex> guard(rt.lock);
    return StartLocked(rt);
}

void RequestInitialize()
{
    Runtime& rt = State();
    std::lock_guard<std::mutex> guard(rt.lock);
    rt.endWanted = false;
    StartLocked(rt);
}

void RequestTerminate()
{
    Runtime& rt = State();
    std::lock_guard<std::mutex> guard(rt.lock);
    if (rt.users == 0)
        StopLocked(rt);
    else
        rt.endWanted = true;
}

bool RuntimeIsUp()
{
    return State().up.load(std::memory_order_acquire);
}
} // namespace zuf_xml

void UXMLInital::Initialize()
{
    zuf_xml::RequestInitialize();
}

void UXMLInital::Terminate()
{
    zuf_xml::RequestTerminate();
}
