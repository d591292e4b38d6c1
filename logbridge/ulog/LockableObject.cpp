/*
 * Defines the destructor out of line, giving the vtable one home.
 */
#include "LockableObject.h"

LockableObject::~LockableObject() = default;
