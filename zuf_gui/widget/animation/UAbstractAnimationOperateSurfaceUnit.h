#pragma once

#include "UAbstractSurfaceUnit.h"
#include "ZufGuiExport.h"

#include <memory>

class UImage;

// The surface unit of an animation action: it keeps the picture it shows
// and loads it whole into its surface.
class ZUF_GUI_EXPORT UAbstractAnimationOperateSurfaceUnit : public UAbstractSurfaceUnit
{
public:
    UAbstractAnimationOperateSurfaceUnit(int width, int height, int underSurface, int deviceIndex);
    ~UAbstractAnimationOperateSurfaceUnit() override;

    const UImage* GetPicture() const { return m_pPicture.get(); }

protected:
    // Takes the picture (deleting the one before) and loads it; one of
    // another size than the unit fills its top-left. Null is reported.
    void KeepAndLoad(UImage* picture);

    std::unique_ptr<UImage> m_pPicture;
};
