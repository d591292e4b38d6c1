#pragma once

// What the line calculator tests share: shape records made from lines,
// the results of a set read back by meaning, and a fixture with the image
// side installed, a ruler record that lists the meanings a test asks for
// and the recording controller as its owner.

#include "DepthDrawerShapeInfo.h"
#include "FakeMeasImgInterface.h"
#include "RecordingRulerController.h"
#include "ScopedAssertRecorder.h"
#include "TwoAnchorDrawerShapeInfo.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"
#include "URulerInfo.h"
#include "URulerResultCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace line_calc_test
{
struct Got
{
    int32_t nMeaning = 0;
    UnitType nUnit = 0;
    std::optional<float> fValue;
    std::vector<int32_t> vecInts;
    std::vector<float> vecFloats;
    std::optional<UPoint> point;
};

inline std::vector<Got> ReadSet(const UMeasResultSet& set)
{
    std::vector<Got> got;
    for (const UMeasResult* p_result : set.GetResults())
    {
        Got g;
        g.nMeaning = p_result->GetValueMeaning();
        g.nUnit = p_result->GetUnitType();
        float value = 0.0F;
        if (p_result->GetFloat(value))
            g.fValue = value;
        p_result->GetArray(g.vecInts);
        p_result->GetFloatArray(g.vecFloats);
        int16_t x = 0;
        int16_t y = 0;
        if (p_result->GetPoint(x, y))
            g.point = UPoint(x, y);
        got.push_back(g);
    }
    return got;
}

inline std::vector<int32_t> Meanings(const UMeasResultSet& set)
{
    std::vector<int32_t> meanings;
    for (const UMeasResult* p_result : set.GetResults())
        meanings.push_back(p_result->GetValueMeaning());
    return meanings;
}

// The result of the meaning; a failure when the set has none or two.
inline Got Only(const UMeasResultSet& set, int32_t n_meaning)
{
    std::vector<Got> found;
    for (const Got& g : ReadSet(set))
    {
        if (g.nMeaning == n_meaning)
            found.push_back(g);
    }
    EXPECT_EQ(found.size(), 1U) << "meaning " << n_meaning;
    return found.empty() ? Got{} : found.front();
}

inline float FloatOf(const UMeasResultSet& set, int32_t n_meaning)
{
    return Only(set, n_meaning).fValue.value_or(-12345.0F);
}

inline std::unique_ptr<TwoAnchorDrawerShapeInfo> LineRecord(int x1, int y1, int x2, int y2)
{
    return std::make_unique<TwoAnchorDrawerShapeInfo>(
        ULine(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2)));
}

// Within 1e-4 relative (and a little absolute, for zeros).
inline void ExpectClose(float expected, float actual, const std::string& what)
{
    EXPECT_NEAR(expected, actual, std::fabs(expected) * 1e-4F + 1e-5F) << what;
}

class LineCalcTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_info.m_nRulerId = 4;
        m_info.m_eRulerType = static_cast<RULER_TYPE>(1);
        m_info.m_pOwner = &m_controller;
        m_img->fBDistanceScale = 0.02F; // cm per pixel: 0.2 mm
        m_img->boundRect = URect(0, 0, 640, 480);
        m_img->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(1, 0));
    }
    void TearDown() override { EXPECT_EQ(m_asserts.Reported(), m_vecExpectedAsserts); }

    const UGUID& Image() const { return m_img->vecImgs.front().id; }
    // The calculator's image and view, as the ruler factory sets them.
    template <typename T> std::unique_ptr<T> Make(MEAS_VIEW_TYPE e_view = MEAS_VIEW_B)
    {
        auto calc = std::make_unique<T>(&m_info);
        calc->SetCalculatorParam(Image(), e_view);
        return calc;
    }
    void Want(std::vector<int32_t> meanings) { m_info.m_vecOutputItem = std::move(meanings); }

    ScopedAssertRecorder m_asserts;
    // What a test expects reported, in order.
    std::vector<std::string> m_vecExpectedAsserts;
    meas_test::ScopedImgInterface m_img;
    meas_test::RecordingRulerController m_controller;
    URulerInfo m_info;
};
} // namespace line_calc_test
