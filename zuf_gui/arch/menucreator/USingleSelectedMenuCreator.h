/*
 * Supplies the creation step for single-selection rows; one element stands for the whole list of
 * choices in the data.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of single-selection rows.
class ZUF_GUI_EXPORT USingleSelectedMenuCreator : public UMenuElemCreator
{
public:
    USingleSelectedMenuCreator() = default;
    USingleSelectedMenuCreator(const USingleSelectedMenuCreator&) = default;
    USingleSelectedMenuCreator& operator=(const USingleSelectedMenuCreator&) = default;
    ~USingleSelectedMenuCreator() override;

protected:
    // Null unless the data is a USingleSelectedData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
