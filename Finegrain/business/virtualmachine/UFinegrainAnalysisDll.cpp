/*
 * Loads the analysis library, gets one object from its factory and forwards the analysis calls to
 * it. The constructor reports no failure itself: the object pointer simply stays null, and that is
 * what the forwarders test before each call. Vectors cross into the library as a data pointer and
 * a 32-bit element count, and they need to live only as long as the call as far as this class is
 * concerned.
 */
#include "UFinegrainAnalysisDll.h"

#include "UDllUtils.h"
#include "UEnvironmentConfig.h"
#include "UException.h"

#include <cstdint>

UFinegrainAnalysisDll::UFinegrainAnalysisDll()
{
    const char* path = UEnvironmentConfig::GetInstance()->GetLocation(kLocationKey, true);
    m_hModule = UDllUtils::Instance()->DllLoadLibrary(path);
    if (m_hModule == nullptr)
        return;
    // The address found is untyped, so GetAlgmObjFunc has to match the factory's real signature. A
    // library without the factory stays loaded until the destructor runs.
    if (void* factory = UDllUtils::Instance()->DllGetProcFunc(m_hModule, kFactoryName))
        m_pFinegrainAnalyseAlgmObj = reinterpret_cast<GetAlgmObjFunc>(factory)();
}

UFinegrainAnalysisDll::~UFinegrainAnalysisDll()
{
    // The object goes before the library, because the code behind Release is the library's and
    // must still be loaded when it is called.
    if (m_pFinegrainAnalyseAlgmObj != nullptr) {
        m_pFinegrainAnalyseAlgmObj->Release();
        m_pFinegrainAnalyseAlgmObj = nullptr;
    }
    if (m_hModule != nullptr) {
        UDllUtils::Instance()->DllFreeLibrary(m_hModule);
        m_hModule = nullptr;
    }
}

bool UFinegrainAnalysisDll::CheckAlgmObj() const
{
    if (m_pFinegrainAnalyseAlgmObj != nullptr)
        return true;
    // If Assert returns, the false below makes the forwarder skip its call instead of going
    // through a null pointer.
    UException::Assert("m_pFinegrainAnalyseAlgmObj != nullptr", "", __FILE__, __LINE__);
    return false;
}

void UFinegrainAnalysisDll::SetParams(const FinegrainQAParams* params)
{
    if (CheckAlgmObj())
        m_pFinegrainAnalyseAlgmObj->SetParams(params);
}

bool UFinegrainAnalysisDll::CalcVesselDistance(FinegrainVesselDistanceResult** result, float lineLengthMm,
                                               const std::vector<float>& profile)
{
    if (!CheckAlgmObj())
        return false;
    return m_pFinegrainAnalyseAlgmObj->CalcVesselDistance(result, lineLengthMm, profile.data(),
                                                          static_cast<std::int32_t>(profile.size()));
}

bool UFinegrainAnalysisDll::CheckSmoothable(float lineLengthMm, const std::vector<float>& profile)
{
    if (!CheckAlgmObj())
        return false;
    return m_pFinegrainAnalyseAlgmObj->CheckSmoothable(lineLengthMm, profile.data(),
                                                       static_cast<std::int32_t>(profile.size()));
}

void UFinegrainAnalysisDll::CalcVesselDensity(VesselDensityResult* result, const std::vector<float>& values)
{
    if (CheckAlgmObj())
        m_pFinegrainAnalyseAlgmObj->CalcVesselDensity(result, values.data(), static_cast<std::int32_t>(values.size()));
}

void UFinegrainAnalysisDll::CalcVesselDensityRatio(VesselDensityRatioResult* result,
                                                   const std::vector<float>& valuesA,
                                                   const std::vector<float>& valuesB)
{
    if (CheckAlgmObj())
        m_pFinegrainAnalyseAlgmObj->CalcVesselDensityRatio(result, valuesA.data(),
                                                           static_cast<std::int32_t>(valuesA.size()), valuesB.data(),
                                                           static_cast<std::int32_t>(valuesB.size()));
}

std::string UFinegrainAnalysisDll::GetLastErrorInfo() const
{
    // Tests the pointer directly and not through CheckAlgmObj, so asking for the error text raises
    // no assertion. A null text is turned into an empty string because a std::string must not be
    // built from a null pointer.
    const char* text = m_pFinegrainAnalyseAlgmObj != nullptr ? m_pFinegrainAnalyseAlgmObj->GetLastErrorInfo() : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}
