#pragma once

#include "UAbstractUIDelegate.h"
#include "ZufGuiExport.h"

// Paints a UGraduallyDisplayAnimationPicture: its picture at its top-left
// with the widget's transparency factor.
class ZUF_GUI_EXPORT UGraduallyDisplayAnimationPictureUiDel : public UAbstractUIDelegate
{
public:
    void Paint(UPainter* painter, UGraphObject* target) override;
};
