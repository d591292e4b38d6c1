#pragma once

#include "UMsgManager.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <string>

class UBaseZuvavirArchitecture;
class UPatientArchives;
class UScreen;
class UVelmoraLogicalPanel;
class UVelmoraMachine;
class UZufMsgLoopTrigger;
class ZufInit;

// The framework's application object inside a Qt program or the storage
// service library: the message manager (object 0x1000001), the starter and
// stopper of the process-wide framework services, the owner of the machine
// with its architecture, and the holder of the host patient archive. Each
// program derives its own application class.
//
// The framework loop does not own a thread: the loop trigger calls Run on
// every tick of its Qt timer and Run makes one pass. Where the framework
// would sleep, the trigger is asked for a slower timer instead; where the
// framework's own loops wait, Qt handles its events.
//
// Calling order of a program: InitBasicServie; construct the application
// object with the trigger; InitInstance; hand it to the trigger and start
// it; run Qt's loop; delete the application object; DeInitBasicServie.
// All of it on one thread, the framework's main task.
class VELMORA_PLATFORM_EXPORT UVelmoraAppBase : public UMsgManager
{
public:
    static constexpr int Id_AppBase = 0x1000001;
    static constexpr int Id_Machine = 0x1000019;
    // Answers 1 when a screen is held, else 0.
    static constexpr int MSG_HAS_SCREEN = 0x10010BA;
    // lParam: width in the high 16 bits, height in the low 16 bits.
    static constexpr int MSG_CREATE_SCREEN = 0x10010B9;
    // Key input was queued: translate all of it now.
    static constexpr int MSG_TRANSLATE_INPUT = 0x100104C;
    // lParam: the UI centre, or 0 for none.
    static constexpr int MSG_INSTALL_UI_CENTER = 0x10010BD;
    // Sent to a new screen, in this order.
    static constexpr int MSG_SCREEN_CREATE_LAYERS = 0x10010BC;
    static constexpr int MSG_SCREEN_REFRESH_ALL = 0x1000095;
    static constexpr int MSG_SCREEN_SHOW = 0x10010BB;
    static constexpr int Id_Screen = 0x1001001;
    // The screen's sizes are 16-bit.
    static constexpr int MaxScreenSide = 32767;

    // The large-buffer region handed to the framework's pools: two pools,
    // the first for requests up to 10 MB, the second for up to 30 MB.
    static constexpr std::size_t LargeBufRegionBytes = 0x3200000;
    static constexpr std::size_t Pool1Bytes = 0x1400000;
    static constexpr std::size_t Pool1MaxRequest = 0xA00000;
    static constexpr std::size_t Pool2Bytes = 0x1E00000;
    static constexpr std::size_t Pool2MaxRequest = 0x1E00000;
    // The pipe into the main task: 80 records of one message each.
    static constexpr std::uint32_t PipeSlots = 80;
    static constexpr std::uint32_t PipeSlotBytes = 48;

    ~UVelmoraAppBase() override;

    void HandleSyncMessage(UMessage* msg) override;
    // The framework, the machine with its architecture and the archive
    // access; once, right after construction.
    void InitInstance() override;
    // One pass of the loop; a pass that ends the loop stops the trigger.
    void Run() override;
    // The trigger's slower timer instead of a wait; false without a trigger.
    bool SetSuspending(bool suspend) override;

    // Makes `screen` the framework screen, under the application object.
    void SetVelmoraView(UScreen* screen);
    // The held host archive, fetched (and kept) when none is held; null when
    // it cannot be opened.
    UPatientArchives* GetHostPatientArchive();
    // Gives a held archive back; true in every case.
    bool CloseHostPatientArchive();
    UVelmoraMachine* GetVelmoraMachine() const { return m_pMachine; }
    UScreen* GetScreen() const { return m_pScreen; }
    UVelmoraLogicalPanel* GetLogicalPanel() const { return m_pLogicalPanel; }

    // The twelve upper-case hexadecimal digits of a MAC address, in order.
    static std::string FormatMacAddr(const std::uint8_t mac[6]);

protected:
    // Starts the process-wide services on the calling thread, which becomes
    // the framework's main task. The first call in a process does all of
    // the start-up; a call after DeInitBasicServie (a start after a stop,
    // maybe on another thread) records the new main task and redoes only
    // what DeInitBasicServie undid. Pools, pipe and log output stay.
    static void InitBasicServie();
    // Stops what needs stopping: the network and XML libraries.
    static void DeInitBasicServie();

    explicit UVelmoraAppBase(UZufMsgLoopTrigger* trigger);

    // Qt's events, handled inside the framework's passes and waits.
    void ThirdPartyMsgProcessWork() override;
    // A new architecture without a parent; programs with their own override.
    virtual UBaseZuvavirArchitecture* CreateVelmoraArchitecture();
    // The patient archive's MAC address, environment and configuration.
    void InitArchivesConfig();
    // Nothing when a screen of this size is held; otherwise the old screen
    // and display buffer go and a zeroed buffer and a new framework screen
    // of this size are made. A side outside 1 to 32767 is refused (logged).
    virtual void CreateScreen(int width, int height);

    UZufMsgLoopTrigger* GetTrigger() const { return m_pTrigger; }

private:
    void ReleaseScreen();

    ZufInit* m_pZufInit;
    UZufMsgLoopTrigger* m_pTrigger;
    UVelmoraMachine* m_pMachine;
    UScreen* m_pScreen;
    UPatientArchives* m_pHostArchive;
    UVelmoraLogicalPanel* m_pLogicalPanel;
};

// The process's application object for code outside the framework; null
// until a program sets it.
extern VELMORA_PLATFORM_EXPORT UVelmoraAppBase* pZufApp;
