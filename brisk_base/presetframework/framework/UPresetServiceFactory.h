#pragma once

#include "BriskBaseExport.h"

#include <vector>

class UObject;
class UPresetService;

// Implemented by the host program: makes its preset services.
class BRISK_BASE_EXPORT UPresetServiceFactory
{
public:
    virtual ~UPresetServiceFactory();
    // Appends the host's services, each made under the parent with its own
    // object id; the order of appending is the order of initialisation,
    // import and export.
    virtual void CreateServices(std::vector<UPresetService*>& vec_services, UObject* p_parent) = 0;
};
