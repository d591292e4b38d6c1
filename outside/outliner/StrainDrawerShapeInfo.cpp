/*
 * Deletes neither shape, because the record just borrows them; they must outlive its use.
 */
#include "StrainDrawerShapeInfo.h"

StrainDrawerShapeInfo::~StrainDrawerShapeInfo() = default;
