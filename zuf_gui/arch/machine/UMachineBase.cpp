/*
 * Drives five layer objects and the framework's start-up object through start-up, two kinds of
 * reset and shut-down. The public methods fix the order and call one virtual step per layer; a
 * step passes its member through Present, which reports a null one, and then calls the layer's
 * matching hook. A derived machine has to fill the layer members before a step reads them, while
 * the start-up object is made here on first use.
 */
#include "UMachineBase.h"

#include "UBaseZuvavirApplication.h"
#include "UBaseZuvavirArchitecture.h"
#include "UBaseZuvavirImage.h"
#include "UBaseZuvavirPeripheral.h"
#include "UBaseZuvavirPlatform.h"
#include "UException.h"
#include "UStdLog.h"
#include "ZufInit.h"

namespace
{
// The layer, or null after reporting the member that should hold it.
template <typename Layer>
Layer* Present(Layer* layer, const char* member, int line)
{
    if (layer == nullptr)
        UException::Assert(member, "", __FILE__, line);
    return layer;
}
} // namespace

// A macro, because #member turns the member's name into text for the report and __LINE__ has to be
// the line of the calling step, not one inside Present.
#define ZUF_MACHINE_LAYER(member) Present(member, #member, __LINE__)

UMachineBase::UMachineBase(UObject* parent, int id) : UObject(parent, id) {}

UMachineBase::~UMachineBase()
{
    // The start-up object was created with this machine as parent, so it is deleted here while the
    // machine is still whole, before the UObject part is destroyed. No layer's Exit runs from
    // here; that is the work of ExitInstance.
    delete m_pZUF;
    m_pZUF = nullptr;
    // The layers are the derived machine's: they go with the object tree.
    m_pUDopPeripheral = nullptr;
    m_pUDopPlatform = nullptr;
    m_pUDopArchitecture = nullptr;
    m_pUDopImage = nullptr;
    m_pUDopApplication = nullptr;
}

// Takes a const void pointer because the layer is only tested for null, so one function serves all
// five layer types.
void UMachineBase::LogInitStep(const void* layer, const char* text)
{
    if (layer != nullptr)
        UStdLog::Instance()->Log(INIT_EVENT_GUID, text);
}

void UMachineBase::InitInstance()
{
    // Each member is read after its step, which may have set it.
    InitZuf();
    // Written without a test, unlike the layer events: InitZuf creates its object when there is
    // none. With m_pUDopImage null, for example, the image step reports that name, no Image event
    // is written, and the application step still follows.
    UStdLog::Instance()->Log(INIT_EVENT_GUID, "Successfully initialized Zuf");
    InitUltrasoundArchitecture();
    LogInitStep(m_pUDopArchitecture, "Successfully initialized Architecture");
    InitUltrasoundPlatform();
    LogInitStep(m_pUDopPlatform, "Successfully initialized Platform");
    InitUltrasoundPeripheral();
    LogInitStep(m_pUDopPeripheral, "Successfully initialized Peripheral");
    InitUltrasoundImage();
    LogInitStep(m_pUDopImage, "Successfully initialized Image");
    InitUltrasoundApplication();
    LogInitStep(m_pUDopApplication, "Successfully initialized Application");
}

void UMachineBase::ExitInstance()
{
    // Going backwards lets a layer use, during its own exit, those that were started before it.
    ExitUltrasoundApplication();
    ExitUltrasoundImage();
    ExitUltrasoundPeripheral();
    ExitUltrasoundPlatform();
    ExitUltrasoundArchitecture();
    // Reports a shut-down without a start-up object; ExitZuf makes its own null test and does not
    // rely on this one.
    ZUF_ASSERT(m_pZUF);
    ExitZuf();
}

void UMachineBase::ResetSystemForAutoTest()
{
    ResetArchitetureForAutoTest();
    ResetPlatformForAutoTest();
    ResetPeripheralForAutoTest();
    // Application is reset before image, although start-up runs image first; the preset-exit reset
    // keeps the same order as this one.
    ResetApplicationForAutoTest();
    ResetImageForAutoTest();
}

void UMachineBase::ResetSystemForPresetExit(bool flag)
{
    ResetArchitetureForPresetExit(flag);
    ResetPlatformForPresetExit(flag);
    ResetPeripheralForPresetExit(flag);
    ResetApplicationForPresetExit(flag);
    ResetImageForPresetExit(flag);
}

void UMachineBase::InitZuf()
{
    // A later call reuses the object and runs its InitZuf again.
    if (m_pZUF == nullptr)
        m_pZUF = new ZufInit(this);
    m_pZUF->InitZuf();
}

void UMachineBase::ExitZuf()
{
    // The object is kept after the framework ends; only the destructor deletes it.
    if (m_pZUF != nullptr)
        m_pZUF->ExitZuf();
}

// --- one step per layer ----------------------------------------------------------

void UMachineBase::InitUltrasoundArchitecture()
{
    // An override that creates its layer has to store it in the member before calling this
    // version; called earlier, this would just report the missing member and run no Init.
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopArchitecture))
        layer->Init();
}

void UMachineBase::InitUltrasoundPlatform()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPlatform))
        layer->Init();
}

void UMachineBase::InitUltrasoundPeripheral()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPeripheral))
        layer->Init();
}

void UMachineBase::InitUltrasoundImage()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopImage))
        layer->Init();
}

void UMachineBase::InitUltrasoundApplication()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopApplication))
        layer->Init();
}

void UMachineBase::ExitUltrasoundArchitecture()
{
    // Exit leaves the member set, so the layer object stays reachable until the machine is
    // destroyed.
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopArchitecture))
        layer->Exit();
}

void UMachineBase::ExitUltrasoundPlatform()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPlatform))
        layer->Exit();
}

void UMachineBase::ExitUltrasoundPeripheral()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPeripheral))
        layer->Exit();
}

void UMachineBase::ExitUltrasoundImage()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopImage))
        layer->Exit();
}

void UMachineBase::ExitUltrasoundApplication()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopApplication))
        layer->Exit();
}

void UMachineBase::ResetArchitetureForPresetExit(bool flag)
{
    // The flag is handed to the layer unchanged; no step here acts on its value.
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopArchitecture))
        layer->ResetSystemForPresetExit(flag);
}

void UMachineBase::ResetPlatformForPresetExit(bool flag)
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPlatform))
        layer->ResetSystemForPresetExit(flag);
}

void UMachineBase::ResetPeripheralForPresetExit(bool flag)
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPeripheral))
        layer->ResetSystemForPresetExit(flag);
}

void UMachineBase::ResetApplicationForPresetExit(bool flag)
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopApplication))
        layer->ResetSystemForPresetExit(flag);
}

void UMachineBase::ResetImageForPresetExit(bool flag)
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopImage))
        layer->ResetSystemForPresetExit(flag);
}

void UMachineBase::ResetArchitetureForAutoTest()
{
    // A missing layer is reported again at each reset, since nothing remembers the report from
    // start-up.
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopArchitecture))
        layer->ResetSystemForAutoTest();
}

void UMachineBase::ResetPlatformForAutoTest()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPlatform))
        layer->ResetSystemForAutoTest();
}

void UMachineBase::ResetPeripheralForAutoTest()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopPeripheral))
        layer->ResetSystemForAutoTest();
}

void UMachineBase::ResetApplicationForAutoTest()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopApplication))
        layer->ResetSystemForAutoTest();
}

void UMachineBase::ResetImageForAutoTest()
{
    if (auto* layer = ZUF_MACHINE_LAYER(m_pUDopImage))
        layer->ResetSystemForAutoTest();
}
