/*
 * Runs voice control for one window by tying together a word gatherer, a dispatcher, an engine
 * applicant and a timer. StartRun gathers the words, has the scene service turn them into a scene,
 * captures the engine for that scene and subscribes to recognised words. Each word then arrives in
 * HandleSyncMessage and goes to the dispatcher. A change of words starts the timer, whose expiry
 * leads to OnTimer and an update of the scene. m_SceneId links these steps: the service's answer
 * sets it, and capture, update and removal use it.
 */
#include "UInterfaceSpeechProcessor.h"

#include "ResUserInfo.h"
#include "UException.h"
#include "UGraphObject.h"
#include "UID.h"
#include "UInterfaceSpeechProcessorTimerAssist.h"
#include "UMessage.h"
#include "USRDynamicSceneDataPacket.h"
#include "USREngineResApplicant.h"
#include "USpeechWindowWalk.h"
#include "UStringArray.h"
#include "UWidgetSpeechDispatchAssistant.h"
#include "UWidgetSpeechGatherAssistant.h"

#include <cstdint>

namespace
{
// The id comes first: the object is built under it and registered after.
int NewProcessorId()
{
    return UID::GetInstance()->GetNewGlobalID();
}
} // namespace

UInterfaceSpeechProcessor::UInterfaceSpeechProcessor(UGraphObject* owner)
    : UInterfaceSpeechProcessor(owner, nullptr)
{
}

UInterfaceSpeechProcessor::UInterfaceSpeechProcessor(UGraphObject* owner, UGraphObject* top)
    : UObject(owner, NewProcessorId()),
      m_pSREngineApp(nullptr),
      m_pDispatchAssistant(nullptr),
      m_pGatherAssistant(nullptr),
      m_pTimer(nullptr),
      m_pTopObject(top != nullptr ? top : (owner != nullptr ? owner->GetScreen() : nullptr)),
      m_pOwner(owner),
      m_SceneName("Interface"),
      m_TempletSceneName("Interface"),
      m_bSubscribed(false),
      m_nPriority(PRIORITY_NORMAL)
{
    // Registration comes before the helpers are built, so this object can already be found by its
    // id when they receive it.
    UID::GetInstance()->RegisterID(GetId(), this);
    m_pSREngineApp = new USREngineResApplicant(this);
    m_pDispatchAssistant = new UWidgetSpeechDispatchAssistant(m_pOwner, m_pTopObject);
    m_pGatherAssistant = new UWidgetSpeechGatherAssistant(m_pOwner, m_pTopObject);
    m_pTimer = new UInterfaceSpeechProcessorTimerAssist(this);
}

UInterfaceSpeechProcessor::~UInterfaceSpeechProcessor()
{
    // The timer goes first, so that it cannot call OnTimer on a half-destroyed processor.
    // ReleaseSRRes still uses the applicant and therefore has to run before that is deleted.
    delete m_pTimer;
    m_pTimer = nullptr;
    ReleaseSRRes();
    delete m_pSREngineApp;
    m_pSREngineApp = nullptr;
    delete m_pDispatchAssistant;
    m_pDispatchAssistant = nullptr;
    delete m_pGatherAssistant;
    m_pGatherAssistant = nullptr;
}

long long UInterfaceSpeechProcessor::SendFromTemporary(int dest, int message, long long lParam)
{
    UObject sender(nullptr, 0);
    // The call is synchronous, which is why callers may pass the address of a local or a member as
    // lParam.
    return sender.SendSyncMessage(dest, message, 0, lParam);
}

void UInterfaceSpeechProcessor::StartRun()
{
    UStringArray words;
    m_pGatherAssistant->GatherCommandWordList(words);
    // The order matters: generating the scene sets m_SceneId, which CaptureSRRes then hands to the
    // engine, and listening starts only after that.
    GenerateSceneDataSetManager(words, true);
    CaptureSRRes();
    RecoverRun();
}

void UInterfaceSpeechProcessor::OnTimer()
{
    UStringArray words;
    m_pGatherAssistant->GatherCommandWordList(words);
    GenerateSceneDataSetManager(words, false);
    // The listener is told only while this processor actually holds the engine; the scene itself
    // is updated in either case.
    if (m_pSREngineApp->CapturingResStatus() == RES_USING)
        SendFromTemporary(ID_ENGINE_LISTENER, MSG_SCENE_CHANGED, 0);
}

// An object that the window walk does not meet is ignored, so changed words in another window
// start no delay here. With the delay of half a second, requests at 0 and 300 ms lead to a
// gathering at 800 ms.
void UInterfaceSpeechProcessor::RequestReLoadData(UGraphObject* object)
{
    // A new request within the delay starts the delay again.
    if (IsZOrderUp(object))
        m_pTimer->Register(RELOAD_DELAY_US, true);
}

void UInterfaceSpeechProcessor::StopRun()
{
    ReleaseSRRes();
    PauseRun();
}

void UInterfaceSpeechProcessor::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case PUB_COMMAND_WORD:
    {
        // A word without its text names nothing to dispatch.
        auto* text = reinterpret_cast<UString*>(static_cast<intptr_t>(msg->LParam));
        if (text == nullptr)
            return;
        // The dispatcher takes a non-const reference, so it works on a copy and the publisher's
        // string stays unchanged.
        UString word(*text);
        DispatchComandWord(word);
        return;
    }
    case PUB_WORDS_CHANGED:
        RequestReLoadData(reinterpret_cast<UGraphObject*>(static_cast<intptr_t>(msg->LParam)));
        return;
    case MSG_RES_SUSPENDED:
        // LParam names the resource concerned. Suspensions of other resources fall through to the
        // base class.
        if (msg->LParam == ID_SRENGINE_RES_MANAGER)
        {
            // Another window took the engine.
            PauseRun();
            return;
        }
        break;
    case MSG_RES_RESUMED:
        if (msg->LParam == ID_SRENGINE_RES_MANAGER)
        {
            // Only the subscriptions are restored; the scene keeps the words of its last gathering
            // or update.
            RecoverRun();
            return;
        }
        break;
    default:
        break;
    }
    UObject::HandleSyncMessage(msg);
}

void UInterfaceSpeechProcessor::CaptureSRRes()
{
    UStringArray scenes;
    scenes.insert(m_SceneId);
    // The priority is read at this point, so a SetPriority call while running takes effect with
    // the next StartRun.
    m_pSREngineApp->CaptureSREngineRes(scenes, static_cast<ResApplicantPRI>(m_nPriority));
}

void UInterfaceSpeechProcessor::ReleaseSRRes()
{
    // The scene is removed by its id before the engine is given back. The message carries the
    // address of m_SceneId, which the service reads during the call.
    SendFromTemporary(ID_SCENE_SERVICE, MSG_SCENE_REMOVE, reinterpret_cast<long long>(&m_SceneId));
    m_pSREngineApp->ReleaseRes();
}

void UInterfaceSpeechProcessor::PauseRun()
{
    // The flag makes pausing repeatable: a StopRun after the engine was suspended does not
    // unsubscribe a second time.
    if (m_bSubscribed)
        SubscribeMsg(false);
}

void UInterfaceSpeechProcessor::RecoverRun()
{
    if (!m_bSubscribed)
        SubscribeMsg(true);
}

void UInterfaceSpeechProcessor::SubscribeMsg(bool subscribe)
{
    if (subscribe)
    {
        SubscribeMessage(PUB_COMMAND_WORD);
        SubscribeMessage(PUB_WORDS_CHANGED);
    }
    else
    {
        UnSubscribeMessage(PUB_COMMAND_WORD);
        UnSubscribeMessage(PUB_WORDS_CHANGED);
    }
    m_bSubscribed = subscribe;
}

bool UInterfaceSpeechProcessor::DispatchComandWord(UString& word)
{
    if (m_pSREngineApp->CapturingResStatus() != RES_USING)
        UException::Assert("USING == m_pSREngineApp->CapturingResStatus()", "", __FILE__, __LINE__);
    return m_pDispatchAssistant->DispatchComandWord(word);
}

void UInterfaceSpeechProcessor::GenerateSceneDataSetManager(const UStringArray& words, bool generate)
{
    // A new scene is requested by its scene name, an update by the id the service returned before.
    // An update therefore relies on an earlier generation.
    USRDynamicSceneDataPacket packet(generate ? m_SceneName : m_SceneId, m_TempletSceneName, words, generate);
    const long long result = SendFromTemporary(ID_SCENE_SERVICE, MSG_SCENE_DATA, reinterpret_cast<long long>(&packet));
    auto* id = reinterpret_cast<const UString*>(static_cast<intptr_t>(result));
    // The id is copied out of the service's string. A result of 0 leaves an empty id, replacing
    // the former one.
    m_SceneId = id != nullptr ? *id : UString();
}

bool UInterfaceSpeechProcessor::IsZOrderUp(UGraphObject* object)
{
    // The object is compared by address only. A null object never matches, since the walk stops at
    // a null entry before visiting it.
    return USpeechWindowWalk::Find(m_pTopObject, m_pOwner, [object](UObject* walked) {
               return walked == static_cast<UObject*>(object);
           }) != nullptr;
}
