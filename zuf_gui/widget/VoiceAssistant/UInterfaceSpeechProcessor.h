#pragma once

#include "UObject.h"
#include "UString.h"
#include "ZufGuiExport.h"

class UGraphObject;
class UInterfaceSpeechProcessorTimerAssist;
class USREngineResApplicant;
class UStringArray;
class UWidgetSpeechDispatchAssistant;
class UWidgetSpeechGatherAssistant;

// The voice control of one window: announces the command words of the
// widgets above it to the speech engine as a dynamic scene, holds the engine
// while the window runs, and hands each recognised word to the topmost
// widget that takes it. The engine, its scene service and its resource
// manager lie outside the system and are reached by message only.
class ZUF_GUI_EXPORT UInterfaceSpeechProcessor : public UObject
{
public:
    // Published: lParam a UString*, the recognised word.
    static constexpr int PUB_COMMAND_WORD = 0x10000B2;
    // Published: lParam the UGraphObject* whose words changed.
    static constexpr int PUB_WORDS_CHANGED = 0x10000B3;
    // The scene service: generate or update (lParam a scene packet; result
    // a UString* scene id or 0) and remove (lParam the UString* scene id).
    static constexpr int ID_SCENE_SERVICE = 0x1000023;
    static constexpr int MSG_SCENE_DATA = 0x1001162;
    static constexpr int MSG_SCENE_REMOVE = 0x1001163;
    // Told that the scene changed while the engine is in use.
    static constexpr int ID_ENGINE_LISTENER = 0x1000020;
    static constexpr int MSG_SCENE_CHANGED = 0x1001160;
    // The wait before words are gathered anew, in microseconds.
    static constexpr unsigned RELOAD_DELAY_US = 500000;

    // The top object defaults to the owner's screen.
    explicit UInterfaceSpeechProcessor(UGraphObject* owner);
    UInterfaceSpeechProcessor(UGraphObject* owner, UGraphObject* top);
    ~UInterfaceSpeechProcessor() override;
    UInterfaceSpeechProcessor(const UInterfaceSpeechProcessor&) = delete;
    UInterfaceSpeechProcessor& operator=(const UInterfaceSpeechProcessor&) = delete;

    void SetSceneName(const UString& name) { m_SceneName = name; }
    void SetTempletSceneName(const UString& name) { m_TempletSceneName = name; }
    void SetPriority(int priority) { m_nPriority = priority; }

    // Gathers the words, generates a new scene, captures the engine and
    // listens for words.
    void StartRun();
    // Removes the scene, releases the engine and stops listening.
    void StopRun();
    // Gathers again after the delay when the object lies in this window.
    void RequestReLoadData(UGraphObject* object);
    // Gathers again and updates the scene.
    void OnTimer();
    void HandleSyncMessage(UMessage* msg) override;

    const UString& GetSceneId() const { return m_SceneId; }
    bool IsSubscribed() const { return m_bSubscribed; }
    USREngineResApplicant* GetSREngineApp() const { return m_pSREngineApp; }
    UInterfaceSpeechProcessorTimerAssist* GetTimer() const { return m_pTimer; }

private:
    void CaptureSRRes();
    void ReleaseSRRes();
    void PauseRun();
    void RecoverRun();
    void SubscribeMsg(bool subscribe);
    bool DispatchComandWord(UString& word);
    void GenerateSceneDataSetManager(const UStringArray& words, bool generate);
    bool IsZOrderUp(UGraphObject* object);
    // A synchronous message from a temporary object without parent.
    static long long SendFromTemporary(int dest, int message, long long lParam);

    USREngineResApplicant* m_pSREngineApp;
    UWidgetSpeechDispatchAssistant* m_pDispatchAssistant;
    UWidgetSpeechGatherAssistant* m_pGatherAssistant;
    UInterfaceSpeechProcessorTimerAssist* m_pTimer;
    UString m_SceneId;
    UGraphObject* m_pTopObject;
    UGraphObject* m_pOwner;
    UString m_SceneName;
    UString m_TempletSceneName;
    bool m_bSubscribed;
    int m_nPriority;
};
