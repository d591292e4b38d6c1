/*
 * Defines the virtual destructor, so deleting through the root type reaches the derived
 * description.
 */
#include "UAbstractToolButtonSpec.h"

UAbstractToolButtonSpec::~UAbstractToolButtonSpec() = default;
