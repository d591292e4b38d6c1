/*
 * Supplies the creation step for separators, the one kind here that is built without looking at
 * the record.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of separators.
class ZUF_GUI_EXPORT UMenuSeparatorCreator : public UMenuElemCreator
{
public:
    UMenuSeparatorCreator() = default;
    UMenuSeparatorCreator(const UMenuSeparatorCreator&) = default;
    UMenuSeparatorCreator& operator=(const UMenuSeparatorCreator&) = default;
    ~UMenuSeparatorCreator() override;

protected:
    // The data parameter is there only to match the base signature.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
