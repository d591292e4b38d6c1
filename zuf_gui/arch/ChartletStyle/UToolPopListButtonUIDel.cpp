#include "UToolPopListButtonUIDel.h"

#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

UToolPopListButtonUIDel::~UToolPopListButtonUIDel() = default;

int UToolPopListButtonUIDel::GetPicStartX(int, int)
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("ToolPopListButtonPicStartX");
}
