/*
 * Adds nothing to free: the base destructor releases the line after this one runs.
 */
#include "DepthDrawerShapeInfo.h"

DepthDrawerShapeInfo::~DepthDrawerShapeInfo() = default;
