/*
 * Overrides the creation hook of the creator base so that a command record yields a touch-panel
 * entry; the class adds no fields, so copying it is trivial.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// Makes the shadow panel's command entries from command records.
class ZUF_GUI_EXPORT UTouchpadPanelCmdItemCreator : public UMenuElemCreator
{
public:
    UTouchpadPanelCmdItemCreator() = default;
    UTouchpadPanelCmdItemCreator(const UTouchpadPanelCmdItemCreator&) = default;
    UTouchpadPanelCmdItemCreator& operator=(const UTouchpadPanelCmdItemCreator&) = default;
    ~UTouchpadPanelCmdItemCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
