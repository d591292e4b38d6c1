/*
 * Leaves the line to the base destructor; the thickness is a plain number.
 */
#include "NTDrawerShapeInfo.h"

NTDrawerShapeInfo::~NTDrawerShapeInfo() = default;
