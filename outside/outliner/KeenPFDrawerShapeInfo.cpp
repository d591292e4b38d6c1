/*
 * Defines the destructor out of line; landmarks and reference lines are all value members.
 */
#include "KeenPFDrawerShapeInfo.h"

KeenPFDrawerShapeInfo::~KeenPFDrawerShapeInfo() = default;
