#pragma once

#include "IFinegrainAnalysis.h"

#include <string>
#include <vector>

// The vessel analysis plug-in, bound by file path at run time: the library
// named by the location "FinegrainQAAlgm" is loaded, its factory
// "GetAlgmObj" asked for one analysis object, and the object released and
// the library freed again when the binding goes. A binding whose library,
// factory or object is missing stays without an object for its whole life:
// each forwarder then reports the assertion and calls nothing.
class UFinegrainAnalysisDll {
public:
    static constexpr const char* kLocationKey = "FinegrainQAAlgm";
    static constexpr const char* kFactoryName = "GetAlgmObj";

    UFinegrainAnalysisDll();
    virtual ~UFinegrainAnalysisDll();

    UFinegrainAnalysisDll(const UFinegrainAnalysisDll&) = delete;
    UFinegrainAnalysisDll& operator=(const UFinegrainAnalysisDll&) = delete;

    bool HasAlgmObj() const { return m_pFinegrainAnalyseAlgmObj != nullptr; }

    // The object copies the record.
    void SetParams(const FinegrainQAParams* params);
    // `*result` receives the plug-in's record (valid until the next call or
    // the binding's end); left as it was without an object.
    // The object's answer: true when it measured a vessel (false without an
    // object).
    bool CalcVesselDistance(FinegrainVesselDistanceResult** result, float lineLengthMm,
                            const std::vector<float>& profile);
    // False without an object.
    bool CheckSmoothable(float lineLengthMm, const std::vector<float>& profile);
    void CalcVesselDensity(VesselDensityResult* result, const std::vector<float>& values);
    void CalcVesselDensityRatio(VesselDensityRatioResult* result, const std::vector<float>& valuesA,
                                const std::vector<float>& valuesB);
    // The object's text of its last failure; empty without an object.
    std::string GetLastErrorInfo() const;

private:
    // Reports the missing object; true when there is one.
    bool CheckAlgmObj() const;

    void* m_hModule = nullptr;
    IFinegrainAnalysis* m_pFinegrainAnalyseAlgmObj = nullptr;
};
