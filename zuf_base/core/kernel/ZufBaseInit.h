#pragma once

#include "UObject.h"
#include "ZufBaseExport.h"

class USysTimer;

// Brings the base library into service inside a program and takes it out
// again. The GUI library's start-up object makes one as its child, calls
// InitZufBase before its own initialisation and ExitZufBase after its own
// shut-down. By then the application platform has recorded the main task,
// made the pipe into it, bound the configuration files and set up the log's
// output; this object adds the kernel's clocks and interrupts, the system
// log's folder and start records, and the time-zone table.
//
// Main task only. Nothing here reports failure to the caller: a step whose
// configuration is missing is left out and the others still run.
class ZUF_BASE_EXPORT ZufBaseInit : public UObject
{
public:
    explicit ZufBaseInit(UObject* parent);
    // Deletes the system timer, which unregisters its alarm.
    ~ZufBaseInit() override;

    // Once per program: the peripheral platform layer, the interrupt checker
    // and vector table reset, the system timer (object 0x1000006), the system
    // log's folder and start records, the time-zone table, in this order.
    void InitZufBase();
    // Deletes the objects still waiting for deferred deletion, while the
    // rest of the library stands, then shuts the peripheral platform layer
    // down. The timer goes with this object; the log lives on.
    void ExitZufBase();

private:
    void InitPeriPAL();
    // The checker is reset before anything registers an interrupt, the
    // system timer's alarm included.
    void ResetIntChecker();
    void InitSysTimer();
    // logFolder: the "SystemLogDir" location; null, shorter than two
    // characters or ending with '/' leaves every log step out.
    void InitSysLog(const char* logFolder, bool showConsole);
    // Makes the FreeType font manager the system font manager (grey level
    // 17, no grey-level unification) and gives the system a default font.
    void InitSysFont();
    void InitTimeZones();

    USysTimer* m_pSysTimer;
};
