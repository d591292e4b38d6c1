/*
 * Answers questions about the installation from a synchronous message to the measurement manager,
 * from the registered host accessor and from a fixed table of package names. A package check goes
 * from name to number, then to the accessor. The accessor is fetched on each call, so a newly
 * registered one counts from the next question on. The law type is the only value stored here.
 */
#include "UMeasConfig.h"

#include "UException.h"
#include "UMeasCodes.h"
#include "UMeasZuvavirAccessor.h"
#include "UObject.h"

#include <cstring>

namespace
{
struct PackName
{
    const char* szName;
    int32_t nNumber;
};

// Application-region packages by their region number; features and the
// animal package above the regions.
constexpr PackName kPackNames[] = {
    {"Cardiac Package", MEAS_PACK_CARDIAC},
    {"Small Parts Package", MEAS_PACK_SMALL_PARTS},
    {"Pediatric Package", MEAS_PACK_PEDIATRIC},
    {"Gynecological Package", MEAS_PACK_GYNECOLOGY},
    {"Urological Package", MEAS_PACK_UROLOGY},
    {"Obstetrical Package", MEAS_PACK_OBSTETRICS},
    {"Vascular Package", MEAS_PACK_VASCULAR},
    {"Abdominal Package", MEAS_PACK_ABDOMEN},
    {"Emergency Medicine Package", MEAS_PACK_EMERGENCY},
    {"Nerve Blocks Package", MEAS_PACK_NERVE_BLOCK},
    {"Animal Package", 20},
    {"IMT", 21},
    {"RIMT", 22},
    {"QAS", 23},
    {"ELASTICITY IMAGING", 24},
    {"SW ELASTOGRAPHY", 25},
    {"SW STE CS", 26},
    {"STQ CS", 27},
    {"STQ NOT CS", 28},
};

constexpr const char* kNeverAvailable = "SW ELASTOGRAPHY";
} // namespace

UMeasConfig* UMeasConfig::Instance()
{
    static UMeasConfig s_config;
    return &s_config;
}

bool UMeasConfig::IsBackApp()
{
    UObject sender;
    return sender.SendSyncMessage(s_nMeasManagerId, s_nMsgIsBackApp, 0, 0) == 1;
}

bool UMeasConfig::IsEngineerUser()
{
    // A back application is ruled out first, so the user role has no effect there.
    if (IsBackApp())
        return false;
    UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr && p_accessor->GetCurrenUserRole() == "Engineer";
}

int32_t UMeasConfig::GetPackNumber(const char* sz_name)
{
    if (sz_name == nullptr)
        return -1;
    for (const PackName& pack : kPackNames)
    {
        // The match is exact and case-sensitive: "imt" gives -1, "IMT" gives 21.
        if (std::strcmp(pack.szName, sz_name) == 0)
            return pack.nNumber;
    }
    return -1;
}

bool UMeasConfig::IsPackAvailable(const char* sz_name)
{
    const int32_t n_number = GetPackNumber(sz_name);
    // The number test must stay first: a null name gives -1 and so never reaches strcmp. The name
    // refused here does have a number, 25, so the table lookup alone would let it through to the
    // accessor.
    if (n_number < 0 || std::strcmp(sz_name, kNeverAvailable) == 0)
        return false;
    // Without an accessor the base answer holds: every package.
    UMeasZuvavirAccessor* p_accessor = UMeasZuvavirAccessorMng::Instance()->GetAccessor();
    return p_accessor == nullptr || p_accessor->IsMeasPackAvailable(n_number);
}

void UMeasConfig::SetLawType(const char* sz_law)
{
    ZUF_ASSERT_MSG(sz_law != nullptr, "sz_law");
    // Null stores the empty text and does not bring back the initial "CE".
    m_strLawType = sz_law != nullptr ? sz_law : "";
}
