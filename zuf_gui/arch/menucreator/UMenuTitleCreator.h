/*
 * Supplies the creation step for menu titles, called by the inherited CreateElem.
 */
#pragma once

#include "UMenuElemCreator.h"
#include "ZufGuiExport.h"

// The creator of menu titles.
class ZUF_GUI_EXPORT UMenuTitleCreator : public UMenuElemCreator
{
public:
    UMenuTitleCreator() = default;
    UMenuTitleCreator(const UMenuTitleCreator&) = default;
    UMenuTitleCreator& operator=(const UMenuTitleCreator&) = default;
    ~UMenuTitleCreator() override;

protected:
    // Null unless the data is a UTitleData.
    UMenuElement* CreateDefaultMenuElem(UObject* parent, UCtrlData* data) override;
};
