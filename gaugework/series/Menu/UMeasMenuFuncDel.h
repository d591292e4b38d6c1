#pragma once

#include "GaugeworkExport.h"
#include "UFuncMenuItemFuncDel.h"

// The delegate of the measurement soft menu's entries: as the plain
// function delegate, and it tells the menu that two entries must be
// repainted together when they stand for the same measurement (an item and
// the pseudo item standing for it).
class GAUGEWORK_EXPORT UMeasMenuFuncDel : public UFuncMenuItemFuncDel
{
public:
    static UMeasMenuFuncDel* GetInstance();

    ~UMeasMenuFuncDel() override;

    bool NeedUpdate(int64_t a, int64_t b) override;

private:
    UMeasMenuFuncDel() = default;
};
