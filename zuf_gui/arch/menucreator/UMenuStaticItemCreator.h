/*
 * Supplies the creation step for static entries and leaves registration and the parent check to
 * the inherited CreateElem.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of static entries.
class ZUF_GUI_EXPORT UMenuStaticItemCreator : public UMenuElemCreator
{
public:
    UMenuStaticItemCreator() = default;
    UMenuStaticItemCreator(const UMenuStaticItemCreator&) = default;
    UMenuStaticItemCreator& operator=(const UMenuStaticItemCreator&) = default;
    ~UMenuStaticItemCreator() override;

protected:
    // Null when the data is not a UElemData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
