/*
 * Frees nothing itself: the traces belong to the base, whose destructor deletes them.
 */
#include "KeenTraceDrawerShapeInfo.h"

KeenTraceDrawerShapeInfo::~KeenTraceDrawerShapeInfo() = default;
