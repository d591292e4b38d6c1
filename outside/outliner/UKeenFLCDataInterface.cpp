/*
 * Defines the virtual destructor, so a host can be deleted through this interface.
 */
#include "UKeenFLCDataInterface.h"

UKeenFLCDataInterface::~UKeenFLCDataInterface() = default;
