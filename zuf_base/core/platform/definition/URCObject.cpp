/*
 * Holds the out-of-line definition of the shared body's virtual destructor.
 */
#include "URCObject.h"

URCObject::~URCObject() = default;
