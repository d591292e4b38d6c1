#pragma once

#include "BriskBaseExport.h"

class UDBSession;
class UPresetInit;

// Implemented by the host program: makes the database initialiser of one
// preset service.
class BRISK_BASE_EXPORT UPresetInitFactory
{
public:
    virtual ~UPresetInitFactory();
    // An initialiser over the session for the service with that object id,
    // deleted by the caller after use; null when the service's database
    // cannot be set up.
    virtual UPresetInit* CreateInit(int n_service_id, UDBSession* p_session) = 0;
};
