#pragma once

#include "UObject.h"
#include "VelmoraPlatformExport.h"

class UBaseZuvavirArchitecture;
class UVelmoraApplicationBase;
class UVelmoraImageBase;

// The framework's machine as the Qt programs use it: it holds the program's
// architecture, its application object for measurement and its image
// object. Each object handed to a setter moves under the machine, which
// frees it with its other children.
class VELMORA_PLATFORM_EXPORT UVelmoraMachine : public UObject
{
public:
    UVelmoraMachine(UObject* parent, int id);
    ~UVelmoraMachine() override;

    // The architecture's Init, when one is held.
    void Init();
    // Each stores the object and makes the machine its framework parent; the
    // object must not be null.
    void SetVelmoraApplication(UVelmoraApplicationBase* application);
    void SetVelmoraArchitecture(UBaseZuvavirArchitecture* architecture);
    void SetVelmoraImage(UVelmoraImageBase* image);
    UVelmoraApplicationBase* GetVelmoraApplication() const { return m_pApplication; }
    UBaseZuvavirArchitecture* GetVelmoraArchitecture() const { return m_pArchitecture; }
    UVelmoraImageBase* GetVelmoraImage() const { return m_pImage; }

private:
    UVelmoraImageBase* m_pImage;
    UVelmoraApplicationBase* m_pApplication;
    UBaseZuvavirArchitecture* m_pArchitecture;
};
