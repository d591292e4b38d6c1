#pragma once

#include "UString.h"
#include "UStringArray.h"
#include "ZufBaseExport.h"

// The command words of one recognition scene, built at run time from a
// template scene. The GUI toolkit fills it and the engine reads it.
class ZUF_BASE_EXPORT USRDynamicSceneDataPacket
{
public:
    USRDynamicSceneDataPacket(const UString& sceneName, const UString& templateSceneName,
                              const UStringArray& commandWords, bool flag);
    USRDynamicSceneDataPacket(const USRDynamicSceneDataPacket& other);
    USRDynamicSceneDataPacket& operator=(const USRDynamicSceneDataPacket& other);
    virtual ~USRDynamicSceneDataPacket();

    UString mSceneName;
    UString mTemplateSceneName;
    UStringArray mCommandWords;
    bool mFlag;
};
