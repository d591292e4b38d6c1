/*
 * Leaves clean-up to the vector, which destroys its follicle entries together with their lines.
 */
#include "KeenFLCDrawerShapeInfo.h"

KeenFLCDrawerShapeInfo::~KeenFLCDrawerShapeInfo() = default;
