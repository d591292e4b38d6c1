#pragma once

#include "UGraphObjectMovingState.h"
#include "URect.h"
#include "ZufGuiExport.h"

class UAbstractImeBar;

// The candidate bar being dragged: pointer moves move the bar, kept inside
// the bar's moving scope, which is read again at every move.
class ZUF_GUI_EXPORT UImeBarMovingState : public UGraphObjectMovingState
{
public:
    UImeBarMovingState(UAbstractImeBar* bar, const URect& scope);
    ~UImeBarMovingState() override;

    // The bar's bounding rectangle.
    const URect& GetRect() const override;
    void MoveBy(int dx, int dy) override;

private:
    UAbstractImeBar* mBar;
    URect mEmpty;
};
