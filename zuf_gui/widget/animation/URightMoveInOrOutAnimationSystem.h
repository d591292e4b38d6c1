#pragma once

#include "UAbstractAnimationBothSystem.h"
#include "ZufGuiExport.h"

// Slides its widget in and out at its right edge.
class ZUF_GUI_EXPORT URightMoveInOrOutAnimationSystem : public UAbstractAnimationBothSystem
{
public:
    explicit URightMoveInOrOutAnimationSystem(UGraphObject* object);
};
