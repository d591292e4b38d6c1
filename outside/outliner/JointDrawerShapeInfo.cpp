/*
 * Defines the destructor out of line; angle and flag need no clean-up.
 */
#include "JointDrawerShapeInfo.h"

JointDrawerShapeInfo::~JointDrawerShapeInfo() = default;
