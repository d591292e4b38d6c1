/*
 * Overrides the creation hook of the creator base so that a parameter record yields an on/off
 * entry, where its sibling creator makes a draggable parameter entry instead.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// Makes the shadow panel's on/off entries from parameter records.
class ZUF_GUI_EXPORT UTouchpadPanelOnOffItemCreator : public UMenuElemCreator
{
public:
    UTouchpadPanelOnOffItemCreator() = default;
    UTouchpadPanelOnOffItemCreator(const UTouchpadPanelOnOffItemCreator&) = default;
    UTouchpadPanelOnOffItemCreator& operator=(const UTouchpadPanelOnOffItemCreator&) = default;
    ~UTouchpadPanelOnOffItemCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
