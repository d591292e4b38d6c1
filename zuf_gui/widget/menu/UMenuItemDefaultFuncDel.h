#pragma once

#include "UFuncMenuItemFuncDel.h"
#include "ZufGuiExport.h"

// The delegate an entry gets when it is given none: the function library's
// answers, one instance for the process.
class ZUF_GUI_EXPORT UMenuItemDefaultFuncDel : public UFuncMenuItemFuncDel
{
public:
    static UMenuItemDefaultFuncDel* GetInstance();
    ~UMenuItemDefaultFuncDel() override;

private:
    UMenuItemDefaultFuncDel() = default;
};
