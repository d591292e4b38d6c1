/*
 * Overrides the creation hook of the creator base so that a parameter record yields an entry whose
 * value can be stepped by dragging; it adds no fields.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// Makes the shadow panel's parameter entries from parameter records.
class ZUF_GUI_EXPORT UTouchpadPanelParamItemCreator : public UMenuElemCreator
{
public:
    UTouchpadPanelParamItemCreator() = default;
    UTouchpadPanelParamItemCreator(const UTouchpadPanelParamItemCreator&) = default;
    UTouchpadPanelParamItemCreator& operator=(const UTouchpadPanelParamItemCreator&) = default;
    ~UTouchpadPanelParamItemCreator() override;

protected:
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
