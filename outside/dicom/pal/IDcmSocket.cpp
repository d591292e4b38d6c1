/*
 * Defines out of line the virtual destructor that IDcmPALFactory::DeletePALSocket relies on when
 * deleting through the base.
 */
#include "IDcmSocket.h"

IDcmSocket::~IDcmSocket() = default;
