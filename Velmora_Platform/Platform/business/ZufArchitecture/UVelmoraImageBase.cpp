/*
 * Hands the parent and the fixed id 0 to UObject and does nothing more.
 */
#include "UVelmoraImageBase.h"

UVelmoraImageBase::UVelmoraImageBase(UObject* parent) : UObject(parent, 0) {}

UVelmoraImageBase::~UVelmoraImageBase() = default;
