/*
 * Defines the destructor out of line; the values are a fixed array inside the record.
 */
#include "IMTDrawerShapeInfo.h"

IMTDrawerShapeInfo::~IMTDrawerShapeInfo() = default;
