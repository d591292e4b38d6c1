#pragma once

// The touch-panel shadow's creators as the tests register them for the
// scope: command, parameter and on/off entries under their entry types.
// The program's own registry steps aside and is put back after.

#include "UCreatorManager.h"
#include "UElemData.h"
#include "UTouchpadPanelCmdItemCreator.h"
#include "UTouchpadPanelOnOffItemCreator.h"
#include "UTouchpadPanelParamItemCreator.h"
#include "UTouchpadShadowCreatorManager.h"

class ScopedShadowCreators
{
public:
    ScopedShadowCreators()
    {
        UTouchpadShadowCreatorManager* registry = UTouchpadShadowCreatorManager::Instance();
        registry->SwapForTesting(m_Saved);
        registry->RegisterCreator(UElemData::Type_CmdItem, new UTouchpadPanelCmdItemCreator());
        registry->RegisterCreator(UElemData::Type_ParamItem, new UTouchpadPanelParamItemCreator());
        registry->RegisterCreator(UElemData::Type_OnOffItem, new UTouchpadPanelOnOffItemCreator());
    }
    ~ScopedShadowCreators()
    {
        UTouchpadShadowCreatorManager::Instance()->ResetForTesting();
        UTouchpadShadowCreatorManager::Instance()->SwapForTesting(m_Saved);
    }
    ScopedShadowCreators(const ScopedShadowCreators&) = delete;
    ScopedShadowCreators& operator=(const ScopedShadowCreators&) = delete;

private:
    UCreatorManager m_Saved;
};
