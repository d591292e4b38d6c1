/*
 * Releases no heap object of its own: the inner line is a value member.
 */
#include "InnerDiameterDrawerShapeInfo.h"

InnerDiameterDrawerShapeInfo::~InnerDiameterDrawerShapeInfo() = default;
