/*
 * Stores a scene's two names, its word list and a flag as given, without checking them. The
 * declared copy operations suppress implicit moves, so a temporary packet is copied member by
 * member too.
 */
#include "USRDynamicSceneDataPacket.h"

USRDynamicSceneDataPacket::USRDynamicSceneDataPacket(const UString& sceneName, const UString& templateSceneName,
                                                     const UStringArray& commandWords, bool flag)
    : mSceneName(sceneName), mTemplateSceneName(templateSceneName), mCommandWords(commandWords), mFlag(flag)
{
}

USRDynamicSceneDataPacket::USRDynamicSceneDataPacket(const USRDynamicSceneDataPacket& other) = default;

USRDynamicSceneDataPacket& USRDynamicSceneDataPacket::operator=(const USRDynamicSceneDataPacket& other) = default;

USRDynamicSceneDataPacket::~USRDynamicSceneDataPacket() = default;
