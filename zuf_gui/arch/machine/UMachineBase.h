#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UBaseZuvavirApplication;
class UBaseZuvavirArchitecture;
class UBaseZuvavirImage;
class UBaseZuvavirPeripheral;
class UBaseZuvavirPlatform;
class ZufInit;

// A program seen as one machine of five layers: architecture, platform,
// peripheral, image and application. The machine owns the framework's
// start-up object and drives the layers through start-up, the two resets
// and shut-down, always in the same orders. A derived machine creates the
// five layer objects (normally as its children) and stores them in the
// members before InitInstance; it may replace any step.
//
// A step whose layer is missing is reported with the member's name and
// skipped; the later steps still run. Main task only.
class ZUF_GUI_EXPORT UMachineBase : public UObject
{
public:
    // Deletes the start-up object when there is one; the layers go only
    // with the object tree, never through the members.
    ~UMachineBase() override;

    UMachineBase(const UMachineBase&) = delete;
    UMachineBase& operator=(const UMachineBase&) = delete;

    // The framework, then architecture, platform, peripheral, image and
    // application; each finished step is written to the standard event log.
    void InitInstance();
    // Application, image, peripheral, platform, architecture, then the
    // framework: the reverse of InitInstance.
    void ExitInstance();
    // Architecture, platform, peripheral, application, image.
    void ResetSystemForAutoTest();
    void ResetSystemForPresetExit(bool flag);

    // The event every start-up step writes, with the step's text.
    static constexpr const char* INIT_EVENT_GUID = "029098BD-C58F-41FB-AEBC-E9973185755B";

protected:
    UMachineBase(UObject* parent, int id);

    virtual void InitUltrasoundArchitecture();
    virtual void InitUltrasoundPlatform();
    virtual void InitUltrasoundPeripheral();
    virtual void InitUltrasoundImage();
    virtual void InitUltrasoundApplication();
    virtual void ExitUltrasoundArchitecture();
    virtual void ExitUltrasoundPlatform();
    virtual void ExitUltrasoundPeripheral();
    virtual void ExitUltrasoundImage();
    virtual void ExitUltrasoundApplication();
    virtual void ResetArchitetureForPresetExit(bool flag);
    virtual void ResetPlatformForPresetExit(bool flag);
    virtual void ResetPeripheralForPresetExit(bool flag);
    virtual void ResetApplicationForPresetExit(bool flag);
    virtual void ResetImageForPresetExit(bool flag);
    virtual void ResetArchitetureForAutoTest();
    virtual void ResetPlatformForAutoTest();
    virtual void ResetPeripheralForAutoTest();
    virtual void ResetApplicationForAutoTest();
    virtual void ResetImageForAutoTest();
    // Creates the start-up object on first use and runs it.
    virtual void InitZuf();
    // Ends the framework when the start-up object exists.
    virtual void ExitZuf();

    ZufInit* m_pZUF = nullptr;
    UBaseZuvavirPeripheral* m_pUDopPeripheral = nullptr;
    UBaseZuvavirPlatform* m_pUDopPlatform = nullptr;
    UBaseZuvavirArchitecture* m_pUDopArchitecture = nullptr;
    UBaseZuvavirImage* m_pUDopImage = nullptr;
    UBaseZuvavirApplication* m_pUDopApplication = nullptr;

private:
    // Writes the event of a finished start-up step; a step whose layer is
    // missing was reported, not done, and writes none.
    static void LogInitStep(const void* layer, const char* text);
};
