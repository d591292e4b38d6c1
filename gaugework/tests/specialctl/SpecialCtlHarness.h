#pragma once

// The world of the application-specific controller tests: the step
// controller harness (fresh store, layer fake, parent fake, asserts) over
// the definition rows of definition/special-items.sql, an image side whose
// recognition answers the test sets and which notes what it was asked, and
// helpers that make a controller with its ruler controller and talk to it
// as its ruler does. Everything process-wide is put back after each test.

#include "FakeMeasImgInterface.h"
#include "RecordingPrompts.h"
#include "StepControllerHarness.h"
#include "UChildMessage.h"
#include "ULatestRulerLineParam.h"
#include "UMeasControllerResult.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasParamMng.h"
#include "UMeasStepController.h"
#include "UMeasValue.h"
#include "URulerCmd.h"
#include "URulerController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <limits>
#include <type_traits>
#include <memory>
#include <string>
#include <vector>

namespace special_test
{
namespace ids
{
constexpr int32_t kShadowOp = 170100;
constexpr int32_t kShadowD = 170101;
constexpr int32_t kAutoEFOp = 170200;
constexpr int32_t kEDV4 = 170201;
constexpr int32_t kESV4 = 170202;
constexpr int32_t kEDV2 = 170203;
constexpr int32_t kESV2 = 170204;
constexpr int32_t kEF4 = 170210;
constexpr int32_t kEF2 = 170211;
constexpr int32_t kLVStudy = 170300;
constexpr int32_t kRVAWdOp = 170301;
constexpr int32_t kRVIDdOp = 170302;
constexpr int32_t kIVSdOp = 170303;
constexpr int32_t kLVIDdOp = 170304;
constexpr int32_t kLVPWdOp = 170305;
constexpr int32_t kRVAWd = 170311;
constexpr int32_t kRVIDd = 170312;
constexpr int32_t kIVSd = 170313;
constexpr int32_t kLVIDd = 170314;
constexpr int32_t kLVPWd = 170315;
constexpr int32_t kLVIDdExtra = 170316;
constexpr int32_t kHCOp = 170400;
constexpr int32_t kBPDOp = 170410;
constexpr int32_t kACOp = 170420;
constexpr int32_t kAutoLineOp = 170430;
constexpr int32_t kFHROp = 170440;
constexpr int32_t kHipOp = 170500;
constexpr int32_t kHipAlpha = 170501;
constexpr int32_t kXsBladderOp = 170600;
constexpr int32_t kSagBladderOp = 170610;
constexpr int32_t kAutoTraceOp = 170700;
constexpr int32_t kTraceOp = 170710;
} // namespace ids

// A pointer as a message parameter.
template <class T>
long long Addr(T* p_value)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p_value));
}

// An image side with canned recognition answers; it notes the questions
// that decide something.
class SpecialImgInterface : public meas_test::FakeMeasImgInterface
{
public:
    // Auto EF.
    bool bAutoEFFromFile = false;
    int nSliceType = 0;
    bool bEnterAutoEF = false;
    int nClearAutoEF = 0;
    std::vector<UGUID> vecSliceAsked;
    // Obstetric recognition: what GetOBLine / GetOBEllipse write (nothing
    // when bObAnswers is false) and the GA lists they were given.
    bool bObAnswers = true;
    UPoint obStart{11, 12};
    UPoint obEnd{13, 14};
    ULine obFirst{21, 22, 23, 24};
    ULine obSecond{25, 26, 27, 28};
    float fReliability = 0.0F;
    std::vector<std::vector<int>> vecGaLists;
    std::vector<int> vecGaSizes;
    int nObCalls = 0;
    // The volume-image questions.
    UPoint autoStart{31, 32};
    UPoint autoEnd{33, 34};
    ULine autoFirst{41, 42, 43, 44};
    ULine autoSecond{45, 46, 47, 48};
    bool bKeenPlansValid = false;
    // FHR.
    bool bFHR = true;
    uint16_t nFHRx1 = 100;
    uint16_t nFHRy1 = 200;
    int nFHRx2 = 300;
    int nFHRy2 = 400;
    int nFHRCalls = 0;
    // Hip.
    bool bSupportHip = true;
    bool bHipLines = true;
    // Bladder, per plane (1 transverse, 2 sagittal).
    bool bBladderAnswer[3] = {false, true, true};
    std::vector<UPoint> vecBladderEdge[3];
    UPoint bladderPoints[4] = {UPoint(1, 2), UPoint(3, 4), UPoint(5, 6), UPoint(7, 8)};
    float fBladderOut[3] = {4.5F, 5.5F, 6.5F};
    struct BladderCall
    {
        int nPlane = 0;
        float fIn[3] = {};
    };
    std::vector<BladderCall> vecBladderCalls;

    // Liver detection: what the host finds (a zero point for none).
    UPoint liverPoint{120, 80};
    UPoint kidneyPoint{200, 150};
    // The colour box and the coordinate conversions (a physical
    // coordinate is the pixel one times dPixelSize).
    int16_t nBoxX = 100;
    int16_t nBoxY = 60;
    double dPixelSize = 1.0;
    float fDistanceScale = 0.1F;
    int nCPPQual = -1;

    void AutoLiverDetection(UGUID, UPoint& liver, float& f_liver, UPoint& kidney, float& f_kidney) override
    {
        liver = liverPoint;
        kidney = kidneyPoint;
        f_liver = 99.0F;
        f_kidney = 99.0F;
    }
    void GetColorROICenterPos(UGUID, int16_t& x, int16_t& y) override
    {
        x = nBoxX;
        y = nBoxY;
    }
    void GetBImageCoord(UGUID, double& x, double& y, int16_t n_x, int16_t n_y) override
    {
        x = n_x * dPixelSize;
        y = n_y * dPixelSize;
    }
    void GetBScreenCoord(UGUID, double x, double y, int16_t& n_x, int16_t& n_y) override
    {
        n_x = static_cast<int16_t>(std::lround(x / dPixelSize));
        n_y = static_cast<int16_t>(std::lround(y / dPixelSize));
    }
    float GetBImgDistanceScale(UGUID) override { return fDistanceScale; }
    void GetCPPQualEnum(UGUID, int& n_qual) override
    {
        if (nCPPQual != -1)
            n_qual = nCPPQual;
    }

    bool IsAutoEFFrmFile() override { return bAutoEFFromFile; }
    int GetAutoEFSliceType(UGUID img) override
    {
        vecSliceAsked.push_back(img);
        return nSliceType;
    }
    bool IsEnterAutoEF() override { return bEnterAutoEF; }
    void ClearAutoEF() override { ++nClearAutoEF; }

    void GetOBLine(int, UGUID, UPoint& start, UPoint& end, int* p_ga, int n_size, float* p_reliability) override
    {
        NoteGa(p_ga, n_size);
        if (!bObAnswers)
            return;
        start = obStart;
        end = obEnd;
        if (p_reliability != nullptr)
            *p_reliability = fReliability;
    }
    void GetOBEllipse(int, UGUID, ULine& first, ULine& second, int* p_ga, int n_size, float* p_reliability) override
    {
        NoteGa(p_ga, n_size);
        if (!bObAnswers)
            return;
        first = obFirst;
        second = obSecond;
        if (p_reliability != nullptr)
            *p_reliability = fReliability;
    }
    bool GetAutoMeasLine(int, UPoint& start, UPoint& end) override
    {
        start = autoStart;
        end = autoEnd;
        return true;
    }
    bool GetAutoMeasEllipse(int, ULine& first, ULine& second) override
    {
        first = autoFirst;
        second = autoSecond;
        return true;
    }
    bool IsKeenPlansMeasItemValid(int) override { return bKeenPlansValid; }
    bool GetAutoFHRData(uint16_t& x1, uint16_t& y1, int& x2, int& y2) override
    {
        ++nFHRCalls;
        // The caller's presets must arrive as the image side expects them.
        EXPECT_EQ(x1, 65535);
        EXPECT_EQ(y1, 65535);
        EXPECT_EQ(x2, 0);
        EXPECT_EQ(y2, 1);
        if (!bFHR)
            return false;
        x1 = nFHRx1;
        y1 = nFHRy1;
        x2 = nFHRx2;
        y2 = nFHRy2;
        return true;
    }
    bool IsSupportAutoHIP(UGUID) override { return bSupportHip; }
    bool GetAutoHIPLines(int, UGUID, ULine* p_lines, int n_count) override
    {
        EXPECT_EQ(n_count, 3);
        if (!bHipLines)
            return false;
        for (int i = 0; i < n_count; ++i)
            p_lines[i] = ULine(static_cast<int16_t>(i), 1, static_cast<int16_t>(i), 2);
        return true;
    }
    bool GetBladderParam(UGUID, int n_plane, std::vector<UPoint>& vec_edge, UPoint* p_points, int n_points,
                         float& f1, float& f2, float& f3) override
    {
        BladderCall& call = vecBladderCalls.emplace_back();
        call.nPlane = n_plane;
        call.fIn[0] = f1;
        call.fIn[1] = f2;
        call.fIn[2] = f3;
        const int n = n_plane == 1 || n_plane == 2 ? n_plane : 0;
        vec_edge = vecBladderEdge[n];
        for (int i = 0; i < n_points && i < 4; ++i)
            p_points[i] = bladderPoints[i];
        f1 = fBladderOut[0];
        f2 = fBladderOut[1];
        f3 = fBladderOut[2];
        return bBladderAnswer[n];
    }

private:
    void NoteGa(const int* p_ga, int n_size)
    {
        ++nObCalls;
        vecGaSizes.push_back(n_size);
        const int n_count = p_ga != nullptr ? n_size / static_cast<int>(sizeof(int)) : 0;
        vecGaLists.emplace_back(p_ga, p_ga + n_count);
    }
};

class SpecialCtlHarness : public meas_test::StepControllerHarness
{
protected:
    static constexpr int32_t kGroupId = 3;
    static constexpr int16_t kChannel = 1;
    static constexpr int32_t kRulerId = 61;

    static void SetUpTestSuite() { SetUpSuiteWithRows(meas_test::ReadTestScript("definition/special-items.sql")); }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        UMeasParamMng::DelInstance();
        m_pImg = new SpecialImgInterface();
        m_pImg->vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(1, 0));
        m_image = m_pImg->vecImgs.front().id;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        m_pPrompts = std::make_unique<meas_test::ScopedRecordingPrompts>();
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        m_pPrompts.reset();
        StepControllerHarness::TearDown();
        m_pImg = nullptr;
        UMeasParamMng::DelInstance();
    }

    // A root controller of the op under the parent fake (or the given
    // parent), with a ruler controller of the ruler type unless it is 0.
    template <class T>
    T* Make(int32_t n_op, int32_t n_ruler_type, UObject* p_parent = nullptr, int32_t n_group = kGroupId,
            bool b_root = true)
    {
        T* p_controller = new T(p_parent != nullptr ? p_parent : m_pParent.get(), n_group, n_op, "Help", kChannel,
                                nullptr, &m_saveStrategy, b_root, static_cast<CALCITEMMEASMETHOD>(1));
        if constexpr (std::is_base_of_v<UMeasStepController, T>)
        {
            if (n_ruler_type == 0)
                return p_controller;
            const UMeasResult::VALUE_MEANING a_outputs[1] = {static_cast<UMeasResult::VALUE_MEANING>(15)};
            auto* p_ruler = new URulerController(p_controller, kRulerId + n_group, kChannel,
                                                 static_cast<RULER_TYPE>(n_ruler_type), 1, a_outputs, 0);
            p_controller->SetRulerController(p_ruler);
        }
        return p_controller;
    }

    // A request as the ruler controller sends it; answers the result.
    static long long Ask(UStepController* p_controller, int32_t n_message, int16_t n_wparam = 0,
                         long long n_lparam = 0)
    {
        UChildMessage request{0, n_message, n_wparam, n_lparam, 0};
        p_controller->HandleChildRequest(&request);
        return request.Result;
    }
    // The first ruler command for a ruler type (owned by the caller).
    std::unique_ptr<URulerCmd> Command(UMeasStepController* p_controller, int32_t n_ruler_type)
    {
        const UGUID image = m_image;
        return std::unique_ptr<URulerCmd>(reinterpret_cast<URulerCmd*>(static_cast<intptr_t>(
            Ask(p_controller, UMeasStepController::s_nReqRulerCmd, static_cast<int16_t>(n_ruler_type), Addr(&image)))));
    }
    // The view reliability the ruler controller reads back.
    static float Reliability(UMeasStepController* p_controller)
    {
        URulerController* p_ruler = p_controller->GetRulerController();
        const UGUID image(0);
        return p_ruler != nullptr ? p_ruler->GetViewReliability(&image) : -1.0F;
    }

    // Ruler outputs with a float value each (a null value for NaN).
    struct Output
    {
        int16_t nType;
        float fValue;
        bool bHasValue = true;
        int32_t nUnit = 3001;
    };
    static void DeliverOutputs(UMeasStepController* p_controller, const std::vector<Output>& vec_outputs)
    {
        // Each record owns its value.
        std::vector<UMeasControllerResult> results(vec_outputs.size());
        for (size_t i = 0; i < vec_outputs.size(); ++i)
        {
            results[i].m_nRulerId = kRulerId;
            results[i].m_nOutputItem = vec_outputs[i].nType;
            results[i].m_bHasValue = vec_outputs[i].bHasValue;
            results[i].m_nUnit = vec_outputs[i].nUnit;
            results[i].m_pValue = vec_outputs[i].bHasValue ? new UFloatMeasValue(vec_outputs[i].fValue) : nullptr;
        }
        Ask(p_controller, UMeasStepController::s_nReqRulerResult, static_cast<int16_t>(results.size()),
            Addr(results.data()));
    }
    // The first value of the controller's result of the item; NaN when the
    // record is missing, not valid or empty.
    static float ResultValue(UBaseMeasController* p_controller, int32_t n_item)
    {
        for (const UUnivMeasData& data : p_controller->GetResult())
        {
            if (data.m_nItemId == n_item && data.m_bValid && !data.m_vecData.empty())
                return data.m_vecData.front().m_value.fValue;
        }
        return std::numeric_limits<float>::quiet_NaN();
    }

    // The messages posted to the object, in order (the mailbox keeps them).
    static std::vector<meas_test::RecordedMessage> Posted(int n_receiver)
    {
        std::vector<UMessage> vec_held;
        UMessage m{};
        while (UMail::TheMailBox.Get(m))
            vec_held.push_back(m);
        std::vector<meas_test::RecordedMessage> vec_posted;
        for (const UMessage& held : vec_held)
        {
            if (held.ReceiverId() == n_receiver)
                vec_posted.push_back({held.Message, held.WParam, held.LParam});
            UMail::TheMailBox.Put(held);
        }
        return vec_posted;
    }

    // How often the condition text was reported.
    long Asserted(const std::string& str_text) const
    {
        const std::vector<std::string>& reported = m_pAsserts->Reported();
        return std::count(reported.begin(), reported.end(), str_text);
    }

    SpecialImgInterface* m_pImg = nullptr;
    // The image the ruler commands are asked for.
    UGUID m_image{0};
    std::unique_ptr<meas_test::ScopedRecordingPrompts> m_pPrompts;
};
} // namespace special_test
