/*
 * Prepares the GUI library in one pass: InitZufGui loads the configured resource files, then
 * registers image readers and menu creators, then sets up control factories and the UI centre.
 * Most of the results live in process-wide singletons, while the resource managers hang on this
 * object as children. The UI centre is handed over by a message, so the message manager has to
 * exist before this stage runs. ExitZufGui is a separate call that the destructor does not make.
 */
#include "ZufGuiInit.h"

#include "RudevUrudev.h"
#include "UAviImageFactory.h"
#include "UCascadingMenuCreator.h"
#include "UElemData.h"
#include "UExpandMenuItemCreator.h"
#include "UMenuCmdItemCreator.h"
#include "UMenuCmdSelectableItemCreator.h"
#include "UMenuCreatorManager.h"
#include "UMenuElemCreator.h"
#include "UMenuFuncItemCreator.h"
#include "UMenuParamItemCreator.h"
#include "UMenuPopupItemCreator.h"
#include "UMenuSelectableParamItemCreator.h"
#include "UMenuSelectableTitleCreator.h"
#include "UMenuSeparatorCreator.h"
#include "UMenuShareFuncItemCreator.h"
#include "UMenuStaticItemCreator.h"
#include "UMenuTitleCreator.h"
#include "UOnOffMenuItemCreator.h"
#include "USingleSelectedMenuCreator.h"
#include "UUltraCtrlFactory4Dlg.h"
#include "UUltraCtrlFactory4Img.h"
#include "UUltraCtrlFactory4Touchpad.h"
#include "UColorRoleLib.h"
#include "UEnvironmentConfigParser.h"
#include "UFocusResManager.h"
#include "UIconLib.h"
#include "UImageFactoryMng.h"
#include "UImgUiInfoLib.h"
#include "UModeResManager.h"
#include "UMultiEncResManager.h"
#include "UOutputDeviceManager.h"
#include "UPhotoImageFactory.h"
#include "UString.h"
#include "UUICenter.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>

namespace
{
// The result can be null for a key that is not configured, so a caller that builds a string from
// it must check first.
const char* Location(const char* key)
{
    return UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation(key, true);
}
} // namespace

// Id 0 is passed on to UObject; the managers created below carry ids of their own.
ZufGuiInit::ZufGuiInit(UObject* parent) : UObject(parent, 0) {}

ZufGuiInit::~ZufGuiInit() = default;

void ZufGuiInit::InitZufGui()
{
    // A missing or unreadable file leaves every colour role unset.
    UColorRoleLib::Instance()->LoadColorRoleFile(Location("ColorRoleLib"));
    const char* icons = Location("CAPSULE");
    // The folder is wrapped in a UString, so a null location is turned into empty text first.
    UIconLib::Instance()->AddIconFilesDir(UString(icons != nullptr ? icons : ""));
    UImgUiInfoLib::Instance()->AddImgUiInfoFile(Location("IconCornerInfo"));
    RegisterImageFactories();
    CreateResManagers();
    InitMenuManager();
    CreateCtrlFactories();
    CreateUICenter();
}

// The element type is the lookup key, so a new kind of menu element needs its own creator
// registered here.
void ZufGuiInit::InitMenuManager()
{
    UMenuCreatorManager* creators = UMenuCreatorManager::Instance();
    creators->RegisterCreator(UElemData::Type_Elem, new UMenuElemCreator);
    creators->RegisterCreator(UElemData::Type_FuncItem, new UMenuFuncItemCreator);
    creators->RegisterCreator(UElemData::Type_ExpandItem, new UExpandMenuItemCreator);
    creators->RegisterCreator(UElemData::Type_StaticItem, new UMenuStaticItemCreator);
    creators->RegisterCreator(UElemData::Type_CmdItem, new UMenuCmdItemCreator);
    creators->RegisterCreator(UElemData::Type_ParamItem, new UMenuParamItemCreator);
    creators->RegisterCreator(UElemData::Type_OnOffItem, new UOnOffMenuItemCreator);
    creators->RegisterCreator(UElemData::Type_SelectableParamItem, new UMenuSelectableParamItemCreator);
    creators->RegisterCreator(UElemData::Type_SingleSelected, new USingleSelectedMenuCreator);
    creators->RegisterCreator(UElemData::Type_CmdSelectableItem, new UMenuCmdSelectableItemCreator);
    creators->RegisterCreator(UElemData::Type_Title, new UMenuTitleCreator);
    creators->RegisterCreator(UElemData::Type_Separator, new UMenuSeparatorCreator);
    creators->RegisterCreator(UElemData::Type_ShareFuncItem, new UMenuShareFuncItemCreator);
    creators->RegisterCreator(UElemData::Type_CascadingMenu, new UCascadingMenuCreator);
    creators->RegisterCreator(UElemData::Type_PopupItem, new UMenuPopupItemCreator);
    creators->RegisterCreator(UElemData::Type_SelectableTitle, new UMenuSelectableTitleCreator);
}

// Each slot is tested by itself, so a host may replace one factory and still get the other two. It
// has to set its own before this step runs. The toolkit's factories are shared instances, not
// objects made for the slot.
void ZufGuiInit::CreateCtrlFactories()
{
    if (RudevUrudev::GetDlgCtrlFactory() == nullptr)
        RudevUrudev::SetDlgCtrlFactory(UUltraCtrlFactory4Dlg::Instance());
    if (RudevUrudev::GetImgCtrlFactory() == nullptr)
        RudevUrudev::SetImgCtrlFactory(UUltraCtrlFactory4Img::Instance());
    if (RudevUrudev::GetTouchpadCtrlFactory() == nullptr)
        RudevUrudev::SetTouchpadCtrlFactory(UUltraCtrlFactory4Touchpad::Instance());
}

void ZufGuiInit::RegisterImageFactories()
{
    // Picture files the GUI opens by name (thumbnails, picture widgets) are
    // read through the photo factory's readers.
    UImageFactoryMng* factories = UImageFactoryMng::GetInstance();
    // Each file type gets a factory object of its own, even though BMP and JPG use the same class.
    factories->AddFuncItem("BMP", new UPhotoImageFactory);
    factories->AddFuncItem("JPG", new UPhotoImageFactory);
    // Video files show their first frame.
    factories->AddFuncItem("AVI", new UAviImageFactory);
}

void ZufGuiInit::CreateResManagers()
{
    // Children of this stage: they die with the start-up object.
    new UModeResManager(this);
    // The same class serves both encoder sets; only the id tells the two managers apart, so
    // messages must name the right one.
    new UMultiEncResManager(this, UMultiEncResManager::Id_MultiEncResManager);
    new UMultiEncResManager(this, UMultiEncResManager::Id_TouchpadMultiEncResManager);
    // This id, 0x1001008, is also where the input-method manager sends keys and composed text, so
    // the two constants must stay equal.
    new UFocusResManager(this, Id_FocusResManager);
}

void ZufGuiInit::CreateUICenter()
{
    // The application object owns the centre; without one the centre has
    // no parent and nobody to hand it to.
    UObject* application = UObject::GetDestObj(Id_MsgManager);
    // The lookup may give null, in which case the centre is created without a parent.
    auto* centre = new UUICenter(application, nullptr);
    // The pointer is converted to the base class before it becomes an integer. The receiver can
    // only cast the number back to the type it was made from, and a base part need not start at
    // the same address as the whole object.
    UUiCenterBase* asBase = centre;
    SendSyncMessage(Id_MsgManager, UUICenter::MSG_INSTALL_UI_CENTER, 0,
                    static_cast<long long>(reinterpret_cast<intptr_t>(asBase)));
}

// The screens are told to go before the output devices are destroyed; keep this order, so that no
// screen is left with its device already gone.
void ZufGuiInit::ExitZufGui()
{
    SendSyncMessage(Id_MsgManager, MSG_DELETE_SCREENS, 0, 0);
    UOutputDeviceManager::Instance()->DestroyAllDevices();
}
