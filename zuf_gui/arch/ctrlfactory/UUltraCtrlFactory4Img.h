#pragma once

#include "UCtrlAbstractFactory.h"
#include "ZufGuiExport.h"

// The factory of the controls laid over the image: image style.
class ZUF_GUI_EXPORT UUltraCtrlFactory4Img : public UCtrlAbstractFactory
{
public:
    static UUltraCtrlFactory4Img* Instance();

    UUltraCtrlFactory4Img(const UUltraCtrlFactory4Img&) = default;
    UUltraCtrlFactory4Img& operator=(const UUltraCtrlFactory4Img&) = default;
    ~UUltraCtrlFactory4Img() override;

protected:
    UUltraCtrlFactory4Img();
};
