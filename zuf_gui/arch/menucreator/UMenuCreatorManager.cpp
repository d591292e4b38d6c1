/*
 * Creates the one shared registry at the first Instance call.
 */
#include "UMenuCreatorManager.h"

UMenuCreatorManager::~UMenuCreatorManager() = default;

UMenuCreatorManager* UMenuCreatorManager::Instance()
{
    static UMenuCreatorManager instance;
    return &instance;
}
