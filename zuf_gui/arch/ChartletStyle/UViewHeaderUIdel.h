#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints a view header's background only (the paste image of its state,
// or the background colour of its type and state); its cells paint
// themselves. Creation is the base one.
class ZUF_GUI_EXPORT UViewHeaderUIdel : public UWidgetUIDelegate
{
public:
    UViewHeaderUIdel();
    UViewHeaderUIdel(const UViewHeaderUIdel& other);
    UViewHeaderUIdel& operator=(const UViewHeaderUIdel& other);
    ~UViewHeaderUIdel() override;

    void PaintEvent(UGraphObject* target) override;
};
