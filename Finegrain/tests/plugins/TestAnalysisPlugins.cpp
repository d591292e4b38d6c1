// Stand-ins of the vessel analysis plug-in for the binding's tests, built as
// three libraries from this file:
// - FINEGRAIN_TEST_RECORDING: GetAlgmObj answers an object that notes every
//   call in a record the test reads through RecordedAnalysisCalls;
// - FINEGRAIN_TEST_NULL_FACTORY: GetAlgmObj answers null;
// - neither: the library has no GetAlgmObj at all.

#include "RecordedAnalysisCalls.h"

#include <cstring>

#if defined(FINEGRAIN_TEST_RECORDING)
namespace {
// Lives inside the loaded library, so the notes last only as long as the library stays mapped.
// Once its last reference is closed, a pointer from RecordedAnalysisCalls dangles.
RecordedAnalysisCallsData g_calls;

// Every object writes to the one g_calls, so the counts run across objects. Results of the
// distance call sit in members: the caller reads them in place, and the next distance call or
// Release ends their validity.
class RecordingAnalysis : public IFinegrainAnalysis {
public:
    RecordingAnalysis() { ++g_calls.objects; }
    ~RecordingAnalysis() override { ++g_calls.destroyed; }

    void SetParams(const FinegrainQAParams* params) override
    {
        ++g_calls.setParams;
        // A null is still counted above, but leaves the last copied parameters as they were.
        if (params != nullptr)
            g_calls.params = *params;
    }
    bool CalcVesselDistance(FinegrainVesselDistanceResult** result, float lineLengthMm, const float* samples,
                            int32_t count) override
    {
        ++g_calls.distance;
        Note(lineLengthMm, samples, count);
        // A record that changes with every call, so that a copy taken by the
        // caller can be told from the plug-in's own.
        const float base = float(g_calls.distance);
        // The first call gives 1, 1.5, 2, 2.5 and the second 2, 2.5, 3, 3.5.
        m_curve[0] = base;
        m_curve[1] = base + 0.5f;
        m_curve[2] = base + 1.0f;
        m_curve[3] = base + 1.5f;
        for (int j = 0; j < 3; ++j) {
            // On the second call, point 3 of curve 1 is 20 + 1 + 0.3 = 21.3, so call, curve and
            // point can each be told from the value.
            for (int k = 0; k < 4; ++k)
                m_fitPoints[j][k] = base * 10.0f + float(j) + float(k) / 10.0f;
            m_fits[j].fitCurve = m_fitPoints[j];
            m_fits[j].fitCurvePointsNum = 2 + 2 * (j % 2); // 2, 4, 2 floats
            m_fitPointers[j] = &m_fits[j];
        }
        m_record = FinegrainVesselDistanceResult{};
        // Each width and peak index has its own base, so swapped fields show: the first call gives
        // 101, 201, 51, 301 and 76.
        m_record.nMaxFwh = 100 + g_calls.distance;
        m_record.nMaxFwhPeakIndex = 200 + g_calls.distance;
        m_record.nMaxFwhCurveIndex = 1;
        m_record.nMinFwh = 50 + g_calls.distance;
        m_record.nMinFwhPeakIndex = 300 + g_calls.distance;
        m_record.nMinFwhCurveIndex = 2;
        m_record.nAvgFwh = 75 + g_calls.distance;
        m_record.srcOrSmoothCurve = m_curve;
        m_record.srcOrSmoothCurveNum = 4;
        // A list of pointers to records that point on to the points, all within this object.
        // Copying the record alone would still share them.
        m_record.fitCurves = m_fitPointers;
        m_record.fitCurvesNum = 3;
        if (result != nullptr)
            *result = &m_record;
        return true;
    }
    bool CheckSmoothable(float lineLengthMm, const float* samples, int32_t count) override
    {
        ++g_calls.smoothable;
        Note(lineLengthMm, samples, count);
        return g_calls.smoothAnswer;
    }
    bool CalcVesselDensity(VesselDensityResult* result, const float* values, int32_t count) override
    {
        ++g_calls.density;
        g_calls.values.assign(values, values + count);
        // Noted before the result is overwritten, to show what the caller passed in; result must
        // therefore not be null.
        g_calls.reservedOnEntry = result->nReserved;
        result->fDensity = 12.5f;
        result->nReserved = 0;
        return true;
    }
    bool CalcVesselDensityRatio(VesselDensityRatioResult* result, const float* valuesA, int32_t countA,
                                const float* valuesB, int32_t countB) override
    {
        ++g_calls.ratio;
        g_calls.values.assign(valuesA, valuesA + countA);
        g_calls.valuesB.assign(valuesB, valuesB + countB);
        g_calls.reservedAOnEntry = result->nReservedA;
        g_calls.reservedBOnEntry = result->nReservedB;
        *result = VesselDensityRatioResult{1.5f, 0, 2.5f, 0, 0.6f};
        return true;
    }
    const char* GetLastErrorInfo() override { return ""; }
    // The object must come from new and may not be touched afterwards. The destructor still writes
    // to g_calls, so Release has to come before the library is unloaded.
    void Release() override { delete this; }

private:
    // Copies the samples, as the caller's buffer need only last for the call. Both callers
    // overwrite the same notes, so the latest call wins.
    static void Note(float lineLengthMm, const float* samples, int32_t count)
    {
        g_calls.length = lineLengthMm;
        g_calls.samples.assign(samples, samples + count);
    }

    float m_curve[4] = {};
    float m_fitPoints[3][4] = {};
    FinegrainQAFitCurve m_fits[3] = {};
    FinegrainQAFitCurve* m_fitPointers[3] = {};
    FinegrainVesselDistanceResult m_record{};
};
} // namespace

// C linkage keeps the name unmangled, so it can be looked up by name in the library. Each call
// makes a new object, which the caller gives back through Release.
extern "C" __attribute__((visibility("default"))) IFinegrainAnalysis* GetAlgmObj()
{
    ++g_calls.factoryCalls;
    return new RecordingAnalysis();
}

extern "C" __attribute__((visibility("default"))) RecordedAnalysisCallsData* RecordedAnalysisCalls()
{
    return &g_calls;
}
#elif defined(FINEGRAIN_TEST_NULL_FACTORY)
extern "C" __attribute__((visibility("default"))) IFinegrainAnalysis* GetAlgmObj()
{
    return nullptr;
}
#else
extern "C" __attribute__((visibility("default"))) int NotTheAnalysisFactory()
{
    return 0;
}
#endif
