#pragma once

// Paints a widget's paste image at its top-left corner, for the picture
// placeholders of a result page.

#include "GaugeworkExport.h"
#include "UWidgetUIDelegate.h"

class GAUGEWORK_EXPORT UMeasResultViewCopyPictureUserDel : public UWidgetUIDelegate
{
public:
    void PaintEvent(UGraphObject* p_target) override;
};
