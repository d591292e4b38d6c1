/*
 * Defines the interface's virtual destructor out of line; it releases nothing.
 */
#include "UPWAutoDataInterface.h"

UPWAutoDataInterface::~UPWAutoDataInterface() = default;
