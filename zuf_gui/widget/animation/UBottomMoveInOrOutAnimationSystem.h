#pragma once

#include "UAbstractAnimationBothSystem.h"
#include "ZufGuiExport.h"

// Slides its widget in and out at its bottom edge.
class ZUF_GUI_EXPORT UBottomMoveInOrOutAnimationSystem : public UAbstractAnimationBothSystem
{
public:
    explicit UBottomMoveInOrOutAnimationSystem(UGraphObject* object);
};
