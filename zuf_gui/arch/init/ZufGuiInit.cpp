#include "ZufGuiInit.h"

#include "UAviImageFactory.h"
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
const char* Location(const char* key)
{
    return UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation(key, true);
}
} // namespace

ZufGuiInit::ZufGuiInit(UObject* parent) : UObject(parent, 0) {}

ZufGuiInit::~ZufGuiInit() = default;

void ZufGuiInit::InitZufGui()
{
    // A missing or unreadable file leaves every colour role unset.
    UColorRoleLib::Instance()->LoadColorRoleFile(Location("ColorRoleLib"));
    const char* icons = Location("CAPSULE");
    UIconLib::Instance()->AddIconFilesDir(UString(icons != nullptr ? icons : ""));
    UImgUiInfoLib::Instance()->AddImgUiInfoFile(Location("IconCornerInfo"));
    RegisterImageFactories();
    CreateResManagers();
    CreateUICenter();
}

void ZufGuiInit::RegisterImageFactories()
{
    // Picture files the GUI opens by name (thumbnails, picture widgets) are
    // read through the photo factory's readers.
    UImageFactoryMng* factories = UImageFactoryMng::GetInstance();
    factories->AddFuncItem("BMP", new UPhotoImageFactory);
    factories->AddFuncItem("JPG", new UPhotoImageFactory);
    // Video files show their first frame.
    factories->AddFuncItem("AVI", new UAviImageFactory);
}

void ZufGuiInit::CreateResManagers()
{
    // Children of this stage: they die with the start-up object.
    new UModeResManager(this);
    new UMultiEncResManager(this, UMultiEncResManager::Id_MultiEncResManager);
    new UMultiEncResManager(this, UMultiEncResManager::Id_TouchpadMultiEncResManager);
    new UFocusResManager(this, Id_FocusResManager);
}

void ZufGuiInit::CreateUICenter()
{
    // The application object owns the centre; without one the centre has
    // no parent and nobody to hand it to.
    UObject* application = UObject::GetDestObj(Id_MsgManager);
    auto* centre = new UUICenter(application, nullptr);
    UUiCenterBase* asBase = centre;
    SendSyncMessage(Id_MsgManager, UUICenter::MSG_INSTALL_UI_CENTER, 0,
                    static_cast<long long>(reinterpret_cast<intptr_t>(asBase)));
}

void ZufGuiInit::ExitZufGui()
{
    SendSyncMessage(Id_MsgManager, MSG_DELETE_SCREENS, 0, 0);
    UOutputDeviceManager::Instance()->DestroyAllDevices();
}
