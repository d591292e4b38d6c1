#pragma once

#include "UAbstractUIDelegate.h"
#include "ZufGuiExport.h"

// Paints a system tip: its background picture stretched to the tip's width
// and height. The texts are the tip's children and paint themselves.
class ZUF_GUI_EXPORT USysTipUiDel : public UAbstractUIDelegate
{
public:
    USysTipUiDel();
    ~USysTipUiDel() override;

    void Paint(UPainter* painter, UGraphObject* target) override;
};
