/*
 * Defines the destructor out of line; the points sit in a fixed array inside the record.
 */
#include "ParallelDrawerShapeInfo.h"

ParallelDrawerShapeInfo::~ParallelDrawerShapeInfo() = default;
