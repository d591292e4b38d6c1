#pragma once

#include "UBaseZuvavirArchitecture.h"
#include "UDcmLibraryGuard.h"
#include "VelmoraPlatformExport.h"

#include <utility>

// The framework architecture of the Qt analysis programs: before the first
// screen is built it installs the system font, the control and image
// factories, the colour roles, one UI delegate per widget type and the
// function items that route the UI events of the logical panel to the
// input-method manager and the mouse resource. It owns the DICOM library's
// start for the life of the program. Everything else it sets up lives in the
// framework's process-wide registries.
class VELMORA_PLATFORM_EXPORT UVelmoraArchitectureDefault : public UBaseZuvavirArchitecture
{
public:
    // The module guard of the DICOM library is the platform's one.
    using UDcmModuleGuard = UDcmLibraryGuard;

    // The colours groups 1 and 2 always get, whatever the colour-role file
    // says: (role, group 1, group 2).
    struct ColourOverride
    {
        const char* role;
        unsigned group1;
        unsigned group2;
    };
    static constexpr ColourOverride kColourOverrides[] = {
        {"COLOR_TRANSPARENT", 0x000000, 0x000000},
        {"COLOR_MAIN_LIGHT", 0x4C4E84, 0x3A5977},
        {"COLOR_MAIN_HIGHLIGHT", 0xAFB4F5, 0xB9C7D8},
        {"COLOR_CHAR_DARK", 0x646EAA, 0xB9C7D8},
    };
    static constexpr int kFuncItemCount = 11;

    explicit UVelmoraArchitectureDefault(UObject* parent);
    ~UVelmoraArchitectureDefault() override;

    void Init() override;
    void InitStandardSoftware();
    void InitUltrasoundSoftware();
    void CreateLocale();
    void CreateCtrlFactories();

    const UDcmModuleGuard& GetDcmModuleGuard() const { return m_DcmModuleGuard; }

protected:
    void InitSysFont();
    void InitColorRoleLib();
    void InitImageFactoryManager();
    void InitUIManager();
    void InitFuncLibrary();

private:
    UDcmModuleGuard m_DcmModuleGuard;
};
