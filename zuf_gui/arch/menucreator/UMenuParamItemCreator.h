/*
 * Plugs parameter entries into CreateElem of the base, which calls the protected override below.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of parameter entries.
class ZUF_GUI_EXPORT UMenuParamItemCreator : public UMenuElemCreator
{
public:
    UMenuParamItemCreator() = default;
    UMenuParamItemCreator(const UMenuParamItemCreator&) = default;
    UMenuParamItemCreator& operator=(const UMenuParamItemCreator&) = default;
    ~UMenuParamItemCreator() override;

protected:
    // Null unless the data is a UParamItemData; the caller receives a newly allocated element.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
