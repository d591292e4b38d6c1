#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class USpinBox;

// The repeat timer of a held spin box button: each response steps the box
// once more.
class ZUF_GUI_EXPORT UPressingAlarmee : public UInterrupt
{
public:
    explicit UPressingAlarmee(USpinBox* spinBox);
    ~UPressingAlarmee() override;

    void Response() override;

private:
    USpinBox* mSpinBox;
};
