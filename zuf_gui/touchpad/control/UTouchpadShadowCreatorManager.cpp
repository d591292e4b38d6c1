/*
 * Keeps the shadow's creator registry in a function-local static, built on first use.
 */
#include "UTouchpadShadowCreatorManager.h"

UTouchpadShadowCreatorManager::~UTouchpadShadowCreatorManager() = default;

UTouchpadShadowCreatorManager* UTouchpadShadowCreatorManager::Instance()
{
    static UTouchpadShadowCreatorManager instance;
    return &instance;
}
