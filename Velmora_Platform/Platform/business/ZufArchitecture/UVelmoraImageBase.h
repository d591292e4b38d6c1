#pragma once

#include "UObject.h"
#include "VelmoraPlatformExport.h"

// The base of the image object of a program: a framework object with id 0 that the
// program's machine holds. It has no state of its own.
class VELMORA_PLATFORM_EXPORT UVelmoraImageBase : public UObject
{
public:
    explicit UVelmoraImageBase(UObject* parent);
    ~UVelmoraImageBase() override;
};
