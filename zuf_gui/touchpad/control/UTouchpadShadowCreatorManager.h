#pragma once

#include "UCreatorManager.h"
#include "ZufGuiExport.h"

// The registry of the creators of the shadow's menu entries, one for the
// process and kept apart from the menus' own. It starts empty: the program
// that builds the shadow registers which creator makes which entry kind.
class ZUF_GUI_EXPORT UTouchpadShadowCreatorManager : public UCreatorManager
{
public:
    static UTouchpadShadowCreatorManager* Instance();

    UTouchpadShadowCreatorManager(const UTouchpadShadowCreatorManager& other) = default;
    UTouchpadShadowCreatorManager(UTouchpadShadowCreatorManager&& other) = default;
    UTouchpadShadowCreatorManager& operator=(const UTouchpadShadowCreatorManager& other) = default;
    UTouchpadShadowCreatorManager& operator=(UTouchpadShadowCreatorManager&& other) = default;
    ~UTouchpadShadowCreatorManager() override;

    // For test programs: forgets (and deletes) every registered creator.
    void ResetForTesting() { Clear(); }

private:
    UTouchpadShadowCreatorManager() = default;
};
