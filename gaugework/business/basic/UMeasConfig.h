#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <string>

// Questions about the installation: the user, the kind of application and
// the licensed measurement packages.
class GAUGEWORK_EXPORT UMeasConfig
{
public:
    // The measurement manager and its question "made for a back
    // application?" (answer 1).
    static constexpr int32_t s_nMeasManagerId = 2471;
    static constexpr int32_t s_nMsgIsBackApp = 26622;

    static UMeasConfig* Instance();

    // The logged-in user is the service engineer: never in a back
    // application, else when the host's user role is "Engineer".
    bool IsEngineerUser();
    bool IsBackApp();
    // Whether the host licenses the named package or feature. A name this
    // table does not know is not available; "SW ELASTOGRAPHY" never is.
    bool IsPackAvailable(const char* sz_name);
    // The number the host's accessor knows a package name by, -1 for a
    // name the table does not hold.
    static int32_t GetPackNumber(const char* sz_name);
    // The regulatory variant of the installation ("CE" until the host sets
    // another).
    const char* GetLawType() const { return m_strLawType.c_str(); }
    void SetLawType(const char* sz_law);

private:
    UMeasConfig() = default;
    std::string m_strLawType = "CE";
};
