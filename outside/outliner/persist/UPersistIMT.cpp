/*
 * Gives the base the name that Save and Load build groups from.
 */
#include "UPersistIMT.h"

UPersistIMT::UPersistIMT() : UPersistShape("UPersistIMT") {}
