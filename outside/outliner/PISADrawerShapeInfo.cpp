/*
 * Leaves the radius line to the base destructor; the direction is a plain enum value.
 */
#include "PISADrawerShapeInfo.h"

PISADrawerShapeInfo::~PISADrawerShapeInfo() = default;
