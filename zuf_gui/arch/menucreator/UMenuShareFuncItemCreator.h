/*
 * Supplies the creation step for shared-function entries; the base class keeps the pointer to its
 * UMenuCreator, which a copy shares.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of shared-function entries.
class ZUF_GUI_EXPORT UMenuShareFuncItemCreator : public UMenuElemCreator
{
public:
    UMenuShareFuncItemCreator() = default;
    UMenuShareFuncItemCreator(const UMenuShareFuncItemCreator&) = default;
    UMenuShareFuncItemCreator& operator=(const UMenuShareFuncItemCreator&) = default;
    ~UMenuShareFuncItemCreator() override;

protected:
    // Null unless the data is a UShareFuncItemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
