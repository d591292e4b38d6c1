#include "UMenuPagePanelCreator.h"

#include "UCascadingMenu.h"
#include "UMenuPageSwitcher.h"

UMenuPagePanelCreator::~UMenuPagePanelCreator() = default;

UMenuElement* UMenuPagePanelCreator::CreatePagePanel(UCascadingMenu* menu, int, int pageStart, int count,
                                                     int itemsPerPage, int columns)
{
    return new UMenuPageSwitcher(menu, -2, pageStart != 0, pageStart == 0 || itemsPerPage * columns < count - pageStart);
}

UMenuPagePanelCreator* UMenuPagePanelCreator::Default()
{
    static UMenuPagePanelCreator instance;
    return &instance;
}
