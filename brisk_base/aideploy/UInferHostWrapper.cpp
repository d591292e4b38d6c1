/*
 * Drives an inference run time through function pointers that the UInferHostProxyWrapper singleton
 * holds, passing the opaque handle obtained at construction. Each function pointer is tested for
 * null before it is called: without one, creation yields a null handle, and load, inference and
 * unload return false. The status follows the calls and moves on only when the run time answers
 * true, so a failed step can be repeated from the same state.
 */
#include "UInferHostWrapper.h"

#include "UException.h"
#include "UInferHostLogText.h"
#include "UInferHostProxyWrapper.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <utility>

namespace
{
constexpr const char* kLogger = "zuvavir.KVEX";

void WriteInferHostLog(const char* message, int isError, intptr_t value1, intptr_t value2)
{
    const std::string text = InferHostLogText(message, value1, value2);
    // The text goes in as an argument of "%s", so a percent sign in a run-time message is not
    // taken for a format directive.
    if (isError != 0)
        USysLog::Instance()->Error(kLogger, UStrLogItem("%s", text.c_str()));
    else
        USysLog::Instance()->Info(kLogger, UStrLogItem("%s", text.c_str()));
}

void* CreateInstance(bool flag)
{
    UInferHostProxyWrapper* proxy = UInferHostProxyWrapper::Instance();
    // A null result is kept as the handle, and Destroy later skips it.
    return proxy->mpGetAIInstanceFunc != nullptr ? proxy->mpGetAIInstanceFunc(flag) : nullptr;
}
} // namespace

UInferHostWrapper::UInferHostWrapper() : mpInstance(CreateInstance(false)), mStatus(KVEX_NEWINSTANCE)
{
}

UInferHostWrapper::UInferHostWrapper(const char* text, bool flag)
    : mpInstance(CreateInstance(flag)), mStatus(KVEX_NEWINSTANCE)
{
    (void)text;
}

UInferHostWrapper::~UInferHostWrapper()
{
    Destroy();
}

UInferHostWrapper::UInferHostWrapper(UInferHostWrapper&& other) noexcept
    : mpInstance(std::exchange(other.mpInstance, nullptr)), mStatus(std::exchange(other.mStatus, KVEX_NEWINSTANCE))
{
}

UInferHostWrapper& UInferHostWrapper::operator=(UInferHostWrapper&& other) noexcept
{
    // Without this test a self-move would destroy the instance and then store the null that
    // Destroy left behind.
    if (this != &other)
    {
        // The old instance must go before its handle is overwritten, since nothing else holds it.
        Destroy();
        mpInstance = std::exchange(other.mpInstance, nullptr);
        mStatus = std::exchange(other.mStatus, KVEX_NEWINSTANCE);
    }
    return *this;
}

void UInferHostWrapper::Destroy()
{
    UInferHostProxyWrapper* proxy = UInferHostProxyWrapper::Instance();
    if (mpInstance != nullptr && proxy->mpDestroyAIInstanceFunc != nullptr)
        proxy->mpDestroyAIInstanceFunc(mpInstance);
    // Clearing the handle makes a second call do nothing. The status is not touched here, so the
    // move assignment sets it itself.
    mpInstance = nullptr;
}

bool UInferHostWrapper::SetupAI(const char* model, const char** inputNames, int inputCount,
                                const char** outputNames, int outputCount, bool flag)
{
    ZUF_ASSERT((KVEX_STOP == mStatus) || (KVEX_NEWINSTANCE == mStatus));
    KVEXProxyLoadModelFunc load = UInferHostProxyWrapper::Instance()->mpLoadModelFunc;
    if (load == nullptr)
        return false;
    const bool loaded = load(mpInstance, model, inputNames, inputCount, outputNames, outputCount, flag);
    if (loaded)
        mStatus = KVEX_SETUP;
    return loaded;
}

bool UInferHostWrapper::StartAI(const UInferHostIOCfg* inputs, int inputCount, UInferHostIOCfg* outputs,
                                int outputCount)
{
    // The first success moves KVEX_SETUP to KVEX_START, and later runs start from KVEX_START and
    // stay there.
    ZUF_ASSERT((KVEX_START == mStatus) || (KVEX_SETUP == mStatus));
    KVEXProxyInferFunc infer = UInferHostProxyWrapper::Instance()->mpInferFunc;
    if (infer == nullptr)
        return false;
    const bool inferred = infer(mpInstance, inputs, inputCount, outputs, outputCount);
    if (inferred)
        mStatus = KVEX_START;
    return inferred;
}

bool UInferHostWrapper::StopAI()
{
    ZUF_ASSERT((KVEX_START == mStatus) || (KVEX_SETUP == mStatus));
    KVEXProxyUnloadModelFunc unload = UInferHostProxyWrapper::Instance()->mpUnloadModelFunc;
    if (unload == nullptr)
        return false;
    const bool unloaded = unload(mpInstance);
    if (unloaded)
        mStatus = KVEX_STOP;
    return unloaded;
}

bool UInferHostWrapper::IsAISetup() const
{
    // These are the same two states that StartAI and StopAI assert, so a caller can test this
    // before either.
    return mStatus == KVEX_SETUP || mStatus == KVEX_START;
}

KVEXStatus UInferHostWrapper::GetKVEXStatus() const
{
    return mStatus;
}

extern "C" void ZuvavirInferHostInitialize()
{
    // Without this entry no callback is registered, and the call returns silently.
    KVEXProxyInitializeFunc initialize = UInferHostProxyWrapper::Instance()->mpKVEXInitializeFunc;
    if (initialize != nullptr)
        initialize(nullptr, &WriteInferHostLog);
}
