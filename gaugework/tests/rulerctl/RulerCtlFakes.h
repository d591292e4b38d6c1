#pragma once

// The step controller and the measurement layer as a ruler controller sees
// them: a parent that notes every child request and answers those the test
// sets, and a layer that notes every synchronous message and answers the
// ruler questions from its fields. The test plays the ruler by calling the
// controller's callbacks.

#include "FakeMeasImgInterface.h"
#include "ControllerParentFake.h"
#include "FakeMeasLayer.h"
#include "RulerFake.h"
#include "KernelTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UChildMessage.h"
#include "UContrastShadowParam.h"
#include "UDoShadowParam.h"
#include "UDoShellParam.h"
#include "UFrmRulerData.h"
#include "UGUID.h"
#include "UMeasControllerResult.h"
#include "UMeasParamMng.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UObject.h"
#include "URulerCmd.h"
#include "URulerInfo.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rulerctl_test
{
template <typename T>
T* FromParam(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

template <typename T>
long long ToParam(T* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// An image identifier whose first byte is n_tag and the rest zero.
inline UGUID RulerCtlImage(unsigned char n_tag)
{
    unsigned char bytes[16] = {n_tag};
    return UGUID(bytes);
}

// A controller result as the step controller copies it during the request.
struct SeenResult
{
    int32_t nRulerId = 0;
    int16_t nReserved = -1;
    bool bHasValue = false;
    int16_t nOutputItem = 0;
    int32_t nUnit = 0;
    // A float value, or an unsigned one as float.
    std::optional<float> fValue;
    int32_t nScanMode = 0;
    bool bTemporary = false;
};

struct SeenRequest
{
    int nMessage = 0;
    short nWParam = 0;
    long long nLParam = 0;
    // 26524 / 26527: the array's entries; 26526: the help text; 26516: the ruler info.
    std::vector<SeenResult> vecResults;
    std::string strText;
    URulerInfo info;
};

// The shared parent fake, with what the ruler controller's requests carry
// copied during the request and the pointers they carry written.
class RulerCtlParent : public meas_test::ControllerParentFake
{
public:
    std::vector<SeenRequest> vecSeen;
    // Answers by request id; absent requests answer 0.
    std::map<int, long long> mapAnswers;
    // Written into the pointer that 26528 / 26536 / 26572 carry.
    float fROIWidth = 0.0f;
    int32_t nValue = 0;
    int32_t nRulerNum = 0;
    // Made fresh for each 26517 when set.
    std::function<URulerCmd*(short, const UGUID*)> fnMakeCmd;
    // Run on 26586 with the settings command.
    std::function<void(long long)> fnSettings;

    void HandleChildRequest(UChildMessage* p_req) override
    {
        meas_test::ControllerParentFake::HandleChildRequest(p_req);
        SeenRequest seen;
        seen.nMessage = p_req->Message;
        seen.nWParam = p_req->WParam;
        seen.nLParam = p_req->LParam;
        long long n_answer = 0;
        if (auto it = mapAnswers.find(p_req->Message); it != mapAnswers.end())
            n_answer = it->second;
        switch (p_req->Message)
        {
        case 26524:
        case 26527:
            CopyResults(p_req, seen);
            break;
        case 26526:
            if (p_req->LParam != 0)
                seen.strText = FromParam<const char>(p_req->LParam);
            break;
        case 26516:
            seen.info = *FromParam<URulerInfo>(p_req->LParam);
            break;
        case 26528:
            *FromParam<float>(p_req->LParam) = fROIWidth;
            break;
        case 26536:
            if (p_req->LParam != 0)
                *FromParam<int32_t>(p_req->LParam) = nValue;
            break;
        case 26572:
            *FromParam<int32_t>(p_req->LParam) = nRulerNum;
            break;
        case 26517:
            if (fnMakeCmd)
                n_answer = ToParam(fnMakeCmd(p_req->WParam, FromParam<const UGUID>(p_req->LParam)));
            break;
        case 26586:
            if (fnSettings)
                fnSettings(p_req->LParam);
            break;
        default:
            break;
        }
        vecSeen.push_back(seen);
        p_req->Result = n_answer;
    }

    void ForgetAll()
    {
        Forget();
        vecSeen.clear();
    }
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const SeenRequest& r : vecSeen)
            ids.push_back(r.nMessage);
        return ids;
    }
    const SeenRequest* Last(int n_message) const
    {
        for (auto it = vecSeen.rbegin(); it != vecSeen.rend(); ++it)
            if (it->nMessage == n_message)
                return &*it;
        return nullptr;
    }

private:
    static void CopyResults(const UChildMessage* p_req, SeenRequest& seen)
    {
        const auto* p_array = FromParam<const UMeasControllerResult>(p_req->LParam);
        for (short i = 0; i < p_req->WParam; ++i)
        {
            const UMeasControllerResult& r = p_array[i];
            SeenResult s;
            s.nRulerId = r.m_nRulerId;
            s.nReserved = r.m_nReserved;
            s.bHasValue = r.m_bHasValue;
            s.nOutputItem = r.m_nOutputItem;
            s.nUnit = r.m_nUnit;
            float f = 0.0f;
            uint32_t u = 0;
            if (r.m_pValue != nullptr && r.m_pValue->GetFloatValue(f))
                s.fValue = f;
            else if (r.m_pValue != nullptr && r.m_pValue->GetUnSignedIntValue(u))
                s.fValue = static_cast<float>(u);
            s.nScanMode = r.m_nScanMode;
            s.bTemporary = r.m_bTemporary;
            seen.vecResults.push_back(s);
        }
    }
};

struct SeenLayerMessage
{
    int nMessage = 0;
    short nWParam = 0;
    long long nLParam = 0;
};

// The measurement layer with the ruler messages.
class RulerCtlLayer : public meas_test::FakeMeasLayer
{
public:
    std::vector<SeenLayerMessage> vecMessages;
    long long nCreateAnswer = 1;
    long long nRulerState = 1;
    long long nVisible = 0;
    long long nFinished = 0;
    long long nCanStart = 0;
    // What 26267 / 26257 / 26185 carried.
    URulerInfo createdInfo;
    URulerInfo backInfo;
    URulerInfo colourInfo;
    // What 26171 found in the record, and the shape count 26172 writes.
    int32_t nLoadedLabel = -1;
    int32_t nLoadedType = -1;
    void* pLoadedAttached = nullptr;
    int32_t nSavedShapeCount = 3;
    std::vector<UDoShellParam> vecShell;
    std::vector<UDoShadowParam> vecShadow;
    std::vector<UContrastShadowParam> vecContrast;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        switch (p_msg->Message)
        {
        case 26267:
            createdInfo = *FromParam<URulerInfo>(p_msg->LParam);
            p_msg->Result = nCreateAnswer;
            break;
        case 26246:
            p_msg->Result = nRulerState;
            break;
        case 26170:
            p_msg->Result = nVisible;
            break;
        case 26181:
            p_msg->Result = nFinished;
            break;
        case 26169:
            p_msg->Result = nCanStart;
            break;
        case 26257:
            backInfo = *FromParam<URulerInfo>(p_msg->LParam);
            break;
        case 26185:
            colourInfo = *FromParam<URulerInfo>(p_msg->LParam);
            break;
        case 26171: {
            const auto* p_rec = FromParam<UFrmRulerData>(p_msg->LParam);
            nLoadedLabel = p_rec->m_nLabel;
            nLoadedType = p_rec->m_nRulerType;
            pLoadedAttached = p_rec->m_pAttached;
            break;
        }
        case 26172:
            FromParam<UFrmRulerData>(p_msg->LParam)->m_nShapeCount = nSavedShapeCount;
            break;
        case 26292:
            vecShell.push_back(*FromParam<UDoShellParam>(p_msg->LParam));
            break;
        case 26291:
            vecShadow.push_back(*FromParam<UDoShadowParam>(p_msg->LParam));
            break;
        case 26295:
            vecContrast.push_back(*FromParam<UContrastShadowParam>(p_msg->LParam));
            break;
        default:
            meas_test::FakeMeasLayer::HandleSyncMessage(p_msg);
            break;
        }
    }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const SeenLayerMessage& m : vecMessages)
            ids.push_back(m.nMessage);
        return ids;
    }
    int Count(int n_message) const
    {
        int n = 0;
        for (const SeenLayerMessage& m : vecMessages)
            n += m.nMessage == n_message ? 1 : 0;
        return n;
    }
    const SeenLayerMessage* Last(int n_message) const
    {
        for (auto it = vecMessages.rbegin(); it != vecMessages.rend(); ++it)
            if (it->nMessage == n_message)
                return &*it;
        return nullptr;
    }
};

// The main task, an empty mailbox, the parameter manager's switches put
// back, and a layer and a parent for every test.
class RulerCtlTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        // The strain shell is kept per exam mode, which the image side names.
        m_pImg = std::make_unique<meas_test::ScopedImgInterface>();
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        m_bGateOn = p->IsSampleGateOn();
        m_fGate = p->GetSampleGateValue();
        m_bRulerShadow = p->GetRulerShadowState();
        m_bStrainShadow = p->GetStrainShadowState();
        m_bShell = p->GetStrainShellState();
        m_fShell = p->GetStrainShellThick();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        m_pLayer = std::make_unique<RulerCtlLayer>();
        m_pParent = std::make_unique<RulerCtlParent>();
    }
    void TearDown() override
    {
        // Controllers are children of the parent and go with it.
        m_pParent.reset();
        // A test that expects reports clears them.
        EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
        m_pLayer.reset();
        m_pAsserts.reset();
        UMeasParamMng* p = UMeasParamMng::GetInstance();
        p->SetSampleGateIsOn(m_bGateOn);
        p->SetSampleGateValue(m_fGate);
        p->SetRulerShadowState(m_bRulerShadow);
        p->SetStrainShadowState(m_bStrainShadow);
        p->SetStrainShellState(m_bShell);
        p->SetStrainShellThick(m_fShell);
        m_pImg.reset();
        MainTaskTest::TearDown();
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    std::unique_ptr<RulerCtlLayer> m_pLayer;
    std::unique_ptr<RulerCtlParent> m_pParent;

private:
    std::unique_ptr<meas_test::ScopedImgInterface> m_pImg;
    bool m_bGateOn = false;
    float m_fGate = 0.0f;
    bool m_bRulerShadow = true;
    bool m_bStrainShadow = true;
    bool m_bShell = false;
    float m_fShell = 0.0f;
};
} // namespace rulerctl_test
