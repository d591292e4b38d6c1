#pragma once

#include "UAbstractUIDelegate.h"
#include "ZufGuiExport.h"

// The painter of menu titles and static entries: the widget's paste image
// over its area, then the caption in the title colour of its state.
class ZUF_GUI_EXPORT UMenuTitleUIDel : public UAbstractUIDelegate
{
public:
    UMenuTitleUIDel() = default;
    UMenuTitleUIDel(const UMenuTitleUIDel&) = default;
    UMenuTitleUIDel& operator=(const UMenuTitleUIDel&) = default;
    ~UMenuTitleUIDel() override;

    void Paint(UPainter* painter, UGraphObject* target) override;
    const char* GetFolderFileName(int type, UWidgetState state, const UGraphObject* target) override;
    // The layout keys "MenuTitleFontColor_..." of the widget state, read once.
    unsigned GetFontColor(UWidget* target) override;
};
