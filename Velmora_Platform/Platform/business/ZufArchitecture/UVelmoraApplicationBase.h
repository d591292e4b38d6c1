#pragma once

#include "UObject.h"
#include "VelmoraPlatformExport.h"

// The base of the measurement application object of a program (the parent of the measurement package's objects): a framework object with id 0 that the
// program's machine holds. It has no state of its own.
class VELMORA_PLATFORM_EXPORT UVelmoraApplicationBase : public UObject
{
public:
    explicit UVelmoraApplicationBase(UObject* parent);
    ~UVelmoraApplicationBase() override;
};
