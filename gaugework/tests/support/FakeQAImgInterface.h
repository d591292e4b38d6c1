/*
 * Stands in for the image side by answering from public fields. The vessel operations first pass
 * their arguments to Note, which appends a QACall to vecQACalls, and then return the preset
 * answers. The Process calls and the result getters share no computed state: a getter gives the
 * same answer whether or not a Process call came before, so a test that cares about order has to
 * check the recorded calls. The simple queries on scale, frame and bounds leave no record.
 */
#pragma once

// An image side with the vessel quality-analysis operations of a
// super-resolution program: it answers with canned QA arrays and numbers
// that the test sets, and notes every QA call with its arguments. The
// arrays are handed out as the back end hands them (float pointers with
// counts, alternating pairs); they stay valid until the test changes them.

#include "FakeMeasImgInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace meas_test
{
class FakeQAImgInterface : public FakeMeasImgInterface
{
public:
    // One recorded call. An argument the operation does not take keeps its zero or empty value, so
    // nRuler 0 can mean either a zero ruler or a call without one; strName tells which.
    struct QACall
    {
        std::string strName;
        uint32_t nFrame = 0;
        uint32_t nRuler = 0;
        uint32_t nMethod = 0;
        // Copies of the caller's points, so they can be checked after the caller's buffer is gone.
        std::vector<UPoint> vecPoints;
        std::vector<UPoint> vecPoints2;
    };

    bool bQAImage = true;
    bool bInPlayRange = true;
    float fMMPerPixel = 0.05F;
    int nCurrentFrame = 7;
    URect boundRect{0, 0, 800, 600};
    bool bProcessOk = true;
    bool bResultOk = true;
    // GetVesselDistanceResult's answers.
    uint32_t nMax = 0;
    uint32_t nMaxIndex = 0;
    int nMaxCurve = -1;
    uint32_t nMin = 0;
    uint32_t nMinIndex = 0;
    int nMinCurve = -1;
    uint32_t nMean = 0;
    std::vector<float> vecProfile;
    // A profile handed out with a null data pointer but this count.
    int nNullProfileCount = -1;
    std::vector<std::vector<float>> vecFitCurves;
    // GetVesselDensityResult and GetVesselDensityRatioResult.
    float fDensity = 0.0F;
    // Handed out by position, aRatio[0] as f1 up to aRatio[4] as f5.
    float aRatio[5] = {};
    std::vector<QACall> vecQACalls;

    float GetMMPerPixel() override { return fMMPerPixel; }
    bool IsFinegrainQAImage() override { return bQAImage; }
    bool IsFramePosInPlayRange() override { return bInPlayRange; }
    int CineCurrentPos(UGUID) override { return nCurrentFrame; }
    URect GetImgBoundRect(UGUID) override { return boundRect; }

    // The call is noted before the answer is given, so one that reports failure through bProcessOk
    // is recorded too.
    bool ProcessForVessleDistance(UGUID, uint32_t n_frame, const UPoint* p_points, uint32_t n_count) override
    {
        Note("ProcessForVessleDistance", n_frame, 0, 0, p_points, n_count, nullptr, 0);
        return bProcessOk;
    }
    bool ProcessForVessleDensity(UGUID, uint32_t n_frame, uint32_t n_ruler, const UPoint* p_points,
                                 uint32_t n_count) override
    {
        Note("ProcessForVessleDensity", n_frame, n_ruler, 0, p_points, n_count, nullptr, 0);
        return bProcessOk;
    }
    bool ProcessForVessleDensityRatio(UGUID, uint32_t n_frame, uint32_t n_ruler, uint32_t n_method,
                                      const UPoint* p_points1, uint32_t n_count1, const UPoint* p_points2,
                                      uint32_t n_count2) override
    {
        Note("ProcessForVessleDensityRatio", n_frame, n_ruler, n_method, p_points1, n_count1, p_points2, n_count2);
        return bProcessOk;
    }
    // The outputs are filled even when bResultOk is false, which lets a test check that the caller
    // ignores them on failure.
    bool GetVesselDistanceResult(UGUID, uint32_t n_frame, uint32_t& n_max, uint32_t& n_max_index, int& n_max_curve,
                                 uint32_t& n_min, uint32_t& n_min_index, int& n_min_curve, uint32_t& n_mean,
                                 std::tuple<float*, int>& profile,
                                 std::vector<std::tuple<float*, int>>& vec_curves) override
    {
        Note("GetVesselDistanceResult", n_frame, 0, 0, nullptr, 0, nullptr, 0);
        n_max = nMax;
        n_max_index = nMaxIndex;
        n_max_curve = nMaxCurve;
        n_min = nMin;
        n_min_index = nMinIndex;
        n_min_curve = nMinCurve;
        n_mean = nMean;
        // Any count from 0 up selects the null profile and hides vecProfile. With three values in
        // vecProfile, a count of 5 gives {nullptr, 5}, while -1 gives the real data with 3.
        profile = nNullProfileCount >= 0 ? std::tuple<float*, int>{nullptr, nNullProfileCount}
                                         : std::tuple<float*, int>{vecProfile.data(), static_cast<int>(vecProfile.size())};
        // A caller may reuse its vector, so curves from an earlier call are dropped first.
        vec_curves.clear();
        for (std::vector<float>& curve : vecFitCurves)
        {
            // An empty curve keeps its place as a null pointer with count 0: sizes 3, 0, 2 give
            // three pairs, so curve indexes still match vecFitCurves.
            vec_curves.emplace_back(curve.empty() ? nullptr : curve.data(), static_cast<int>(curve.size()));
        }
        return bResultOk;
    }
    bool GetVesselDensityResult(UGUID, uint32_t n_frame, float& f_density, float& f_second) override
    {
        Note("GetVesselDensityResult", n_frame, 0, 0, nullptr, 0, nullptr, 0);
        f_density = fDensity;
        f_second = 0.0F;
        return bResultOk;
    }
    bool GetVesselDensityRatioResult(UGUID, uint32_t n_frame, float& f1, float& f2, float& f3, float& f4,
                                     float& f5) override
    {
        Note("GetVesselDensityRatioResult", n_frame, 0, 0, nullptr, 0, nullptr, 0);
        f1 = aRatio[0];
        f2 = aRatio[1];
        f3 = aRatio[2];
        f4 = aRatio[3];
        f5 = aRatio[4];
        return bResultOk;
    }

    // Names come in call order with repeats kept, so one comparison checks both sequence and
    // number of calls.
    std::vector<std::string> QACallNames() const
    {
        std::vector<std::string> vec_names;
        for (const QACall& call : vecQACalls)
        {
            vec_names.push_back(call.strName);
        }
        return vec_names;
    }

private:
    void Note(const char* sz_name, uint32_t n_frame, uint32_t n_ruler, uint32_t n_method, const UPoint* p_points1,
              uint32_t n_count1, const UPoint* p_points2, uint32_t n_count2)
    {
        QACall& call = vecQACalls.emplace_back();
        call.strName = sz_name;
        call.nFrame = n_frame;
        call.nRuler = n_ruler;
        call.nMethod = n_method;
        // A null list stays empty whatever its count, and the pointer is not read.
        if (p_points1 != nullptr)
        {
            call.vecPoints.assign(p_points1, p_points1 + n_count1);
        }
        if (p_points2 != nullptr)
        {
            call.vecPoints2.assign(p_points2, p_points2 + n_count2);
        }
    }
};
} // namespace meas_test
