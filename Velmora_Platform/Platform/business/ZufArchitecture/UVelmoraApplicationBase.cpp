/*
 * Hands the parent and the fixed id 0 to UObject and does nothing more.
 */
#include "UVelmoraApplicationBase.h"

UVelmoraApplicationBase::UVelmoraApplicationBase(UObject* parent) : UObject(parent, 0) {}

UVelmoraApplicationBase::~UVelmoraApplicationBase() = default;
