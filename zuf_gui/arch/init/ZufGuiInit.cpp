#include "ZufGuiInit.h"

#include "UColorGroup.h"
#include "UColorRoleLib.h"
#include "UEnvironmentConfigParser.h"
#include "UFocusResManager.h"
#include "UIconLib.h"
#include "UIniReader.h"
#include "UOutputDeviceManager.h"
#include "UStrStrMap.h"
#include "UString.h"
#include "UStringArray.h"
#include "UUIStyleType.h"
#include "UZufGuiConfigManager.h"

#include <memory>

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
    // The reader lives for the whole start-up and goes at its end.
    InitColorRoles(Location("ColorRoleLib"));
    const char* icons = Location("CAPSULE");
    UIconLib::Instance()->AddIconFilesDir(UString(icons != nullptr ? icons : ""));
    CreateResManagers();
}

void ZufGuiInit::InitColorRoles(const char* path)
{
    auto reader = std::make_unique<UIniReader>();
    reader->LoadIniFile(path);
    UStringArray keys = reader->GetAllValue().GetKeySet();
    for (int group = 0; group < MaxUIStyleType; ++group)
    {
        UColorGroup* colours = UColorRoleLib::Instance()->GetColorGroup(group);
        if (colours == nullptr)
            continue;
        for (int i = 0; i < keys.size(); ++i)
            colours->SetSysColor(UString(keys[i]), static_cast<unsigned>(reader->GetKeyValue(keys[i])));
    }
}

void ZufGuiInit::CreateResManagers()
{
    // A child of this stage: it dies with the start-up object.
    new UFocusResManager(this, Id_FocusResManager);
}

void ZufGuiInit::ExitZufGui()
{
    SendSyncMessage(Id_MsgManager, MSG_DELETE_SCREENS, 0, 0);
    UOutputDeviceManager::Instance()->DestroyAllDevices();
}
