#pragma once

#include "GaugeworkExport.h"
#include "UWidgetUIDelegate.h"

// Paints a view's pasted image unscaled at its top left corner, for the
// picture areas of the extra pages' layout files.
class GAUGEWORK_EXPORT UCopyPictureUserDel : public UWidgetUIDelegate
{
public:
    UCopyPictureUserDel() = default;
    ~UCopyPictureUserDel() override;

    // Nothing for a view that is see-through to its parent and does not
    // force its background.
    void PaintEvent(UGraphObject* target) override;
};
