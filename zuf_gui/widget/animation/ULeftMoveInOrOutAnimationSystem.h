#pragma once

#include "UAbstractAnimationBothSystem.h"
#include "ZufGuiExport.h"

// Slides its widget in and out at its left edge.
class ZUF_GUI_EXPORT ULeftMoveInOrOutAnimationSystem : public UAbstractAnimationBothSystem
{
public:
    explicit ULeftMoveInOrOutAnimationSystem(UGraphObject* object);
};
