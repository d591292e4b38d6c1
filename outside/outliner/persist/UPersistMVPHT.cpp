/*
 * Names the group, so slot 2 is saved as "UPersistMVPHT2".
 */
#include "UPersistMVPHT.h"

UPersistMVPHT::UPersistMVPHT() : UPersistShape("UPersistMVPHT") {}
