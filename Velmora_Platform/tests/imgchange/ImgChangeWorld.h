#pragma once

// The world an image-change batch is handed into: the real measurement
// layer (object 2469) with its views, the real Zuvavir overlays, the image
// side as a scripted fake, recorders at the receivers' ids and subscribers
// of the published ids. Everything that leaves the handler lands, in
// order, in one journal:
//   "send <to> <message> <w> <l>"  a synchronous message reaching a
//                                  recorder or the layer
//   "post <to> <message> <w> <l>"  a posted message, in mailbox order
//                                  after the batch
//   "pub <message> <w> <l>"        a publication of the handler's ids
//   "q <query> ..."                a question to the image side
//   "view+ / view- / view size / view top [l,t,r,b]", "layer top"
//   "overlays plain:... keen:..."  the overlay tables after the batch
// An lParam that is the address of an image id reads "&#n" (n: the
// image's number); 26265's map of supports reads "{FLC:f,PF:p}".

#include "FakeMeasImgInterface.h"
#include "KernelTestSupport.h"
#include "MeasRecorder.h"
#include "ScopedAssertRecorder.h"
#include "QuietLineRuler.h"
#include "RecordingRulerUIProxy.h"
#include "ScopedClipRectPool.h"
#include "UAppImgChangeHandlerForMeas.h"
#include "UChildMessage.h"
#include "UElasRptTableData.h"
#include "UElasSpcMeasGroupData.h"
#include "UMail.h"
#include "UMeasAutoCalcMng.h"
#include "UMeasFactory.h"
#include "UMeasFactoryImpBase.h"
#include "UMeasImgParamChangeHandler.h"
#include "UMeasLayer.h"
#include "UMeasParamMng.h"
#include "UMeasView.h"
#include "UMeasViewUIProxy.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "UPWAutoCalcParamMng.h"
#include "UPWAutoTraceParameterData.h"
#include "URulerAutoCalc.h"
#include "URulerFactory.h"
#include "URulerFactoryImpBase.h"
#include "URulerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Reaches the overlays' process-wide parameter cache, so that a test
// leaves it as it found it.
class UPWAutoCalcParamMngTestAccess
{
public:
    static std::map<UGUID, UPWAutoTraceParameterData>& Cache() { return UPWAutoCalcParamMng::Instance()->m_mapCache; }
};

namespace imgchange_test
{
using Journal = std::vector<std::string>;

class JournalSink
{
public:
    bool bOn = false;
    Journal entries;
    void Add(std::string str_entry)
    {
        if (bOn)
            entries.push_back(std::move(str_entry));
    }
};

// The image's number (MakeImg's), "#?" for an id of no image.
inline std::string Tag(const UGUID& img)
{
    const unsigned char* p = img.BytePointer();
    return p[15] == 0x5A ? "#" + std::to_string(p[0]) : std::string("#?");
}

inline UGUID Id(int n_number) { return meas_test::FakeMeasImgInterface::MakeImg(n_number, 0).id; }

inline std::string RectText(const URect& r)
{
    return "[" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," + std::to_string(r.Right()) + "," +
           std::to_string(r.Bottom()) + "]";
}

inline std::string ImageParam(long long n_param)
{
    if (n_param == 0)
        return "&null";
    return "&" + Tag(*reinterpret_cast<const UGUID*>(static_cast<intptr_t>(n_param)));
}

// The synchronous messages and publications whose lParam is an image's
// address.
inline bool CarriesImage(int n_message)
{
    static const std::set<int> s_image = {26225, 26223, 5558, 5559, 5561, 5562, 5460, 5564};
    return s_image.count(n_message) != 0;
}

inline std::string ParamText(int n_message, long long n_param)
{
    if (CarriesImage(n_message))
        return ImageParam(n_param);
    if (n_message == 26265 && n_param != 0)
    {
        const auto& support = *reinterpret_cast<const std::map<int, bool>*>(static_cast<intptr_t>(n_param));
        const auto flc = support.find(0);
        const auto pf = support.find(1);
        return std::string("{FLC:") + (flc != support.end() ? (flc->second ? "1" : "0") : "-") +
               ",PF:" + (pf != support.end() ? (pf->second ? "1" : "0") : "-") + "}" +
               (support.size() == 2 ? "" : "+");
    }
    return std::to_string(n_param);
}

inline std::string Sent(int n_to, int n_message, int n_w = 0, const std::string& str_l = "0")
{
    return "send " + std::to_string(n_to) + " " + std::to_string(n_message) + " " + std::to_string(n_w) + " " + str_l;
}
inline std::string Posted(int n_to, int n_message, int n_w = 0, long long n_l = 0)
{
    return "post " + std::to_string(n_to) + " " + std::to_string(n_message) + " " + std::to_string(n_w) + " " +
           std::to_string(n_l);
}
inline std::string Pub(int n_message, int n_w = 0, const std::string& str_l = "0")
{
    return "pub " + std::to_string(n_message) + " " + std::to_string(n_w) + " " + str_l;
}

// A recorder at a receiver's id whose messages go to the journal; it
// answers per message (0 unless set).
class JournalRecorder : public meas_test::MeasRecorder
{
public:
    JournalRecorder(int n_id, JournalSink* p_sink) : MeasRecorder(n_id), m_nId(n_id), m_pSink(p_sink) {}
    std::map<int, long long> answers;
    void HandleSyncMessage(UMessage* msg) override
    {
        MeasRecorder::HandleSyncMessage(msg);
        m_pSink->Add(Sent(m_nId, msg->Message, msg->WParam, ParamText(msg->Message, msg->LParam)));
        const auto it = answers.find(msg->Message);
        msg->Result = it != answers.end() ? it->second : 0;
    }

private:
    int m_nId;
    JournalSink* m_pSink;
};

class JournalSubscriber : public UObject
{
public:
    JournalSubscriber(std::initializer_list<int> messages, JournalSink* p_sink) : UObject(nullptr, 0), m_pSink(p_sink)
    {
        for (int n_message : messages)
            SubscribeMessage(n_message);
    }
    ~JournalSubscriber() override { UnSubscribeAll(); }
    void HandleSubscribedMessage(UMessage* msg) override
    {
        m_pSink->Add(Pub(msg->Message, msg->WParam, ParamText(msg->Message, msg->LParam)));
    }

private:
    JournalSink* m_pSink;
};

// The real layer, noting the messages that reach it (its own address
// question aside, which only finds it) and its rise to the top.
class JournalLayer : public UMeasLayer
{
public:
    explicit JournalLayer(JournalSink* p_sink) : UMeasLayer(nullptr, UMeasLayer::s_nLayerId), m_pSink(p_sink) {}
    ~JournalLayer() override
    {
        OnClearAllView();
        delete m_pMergedView;
        delete m_pAnatomyMView;
        m_pMergedView = nullptr;
        m_pAnatomyMView = nullptr;
    }
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message != 26317)
            m_pSink->Add(Sent(UMeasLayer::s_nLayerId, msg->Message, msg->WParam, ParamText(msg->Message, msg->LParam)));
        if (msg->Message == 26197 && msg->WParam == 9 && nAutoEFActive >= 0)
        {
            msg->Result = nAutoEFActive;
            return;
        }
        UMeasLayer::HandleSyncMessage(msg);
    }
    void PopToTop() override
    {
        m_pSink->Add("layer top");
        UMeasLayer::PopToTop();
    }
    // When set, the answer to 26197 with wParam 9 (whether an automatic EF
    // ruler is active), standing in for an automatic EF ruler; the layer
    // itself has none here.
    long long nAutoEFActive = -1;

private:
    JournalSink* m_pSink;
};

// A view's port: the view's rectangle, and every change of it noted.
class JournalViewPort : public UMeasViewUIProxy
{
public:
    JournalViewPort(const URect& bound, JournalSink* p_sink) : m_bound(bound), m_pSink(p_sink)
    {
        m_pSink->Add("view+ " + RectText(m_bound));
    }
    ~JournalViewPort() override { m_pSink->Add("view- " + RectText(m_bound)); }
    bool OnChildRequest(UChildMessage* p_request) override
    {
        if (p_request->Message != 27056)
            return false;
        *reinterpret_cast<URect*>(static_cast<intptr_t>(p_request->LParam)) = m_bound;
        return true;
    }
    const URect& GetViewBound() override { return m_bound; }
    UPoint GetViewPosi() override { return UPoint(int16_t(m_bound.Left()), int16_t(m_bound.Top())); }
    UPoint GetCursorPosi() override { return UPoint(-1, -1); }
    bool CursorPosiInView() override { return false; }
    bool CursorInView() override { return false; }
    void ChangeViewSize(const URect& rect) override
    {
        m_bound = rect;
        m_pSink->Add("view size " + RectText(m_bound));
    }
    void ShowView() override {}
    void SetViewMouseTransparent(bool) override {}
    void SetViewCursorType(ENUMCURSORSTRATEGYTYPE, UOutliner*) override {}
    void SetViewCursorType(CursorList) override {}
    CursorList GetViewCursorType() override { return CursorList(0); }
    void PopViewToTop() override { m_pSink->Add("view top " + RectText(m_bound)); }
    void PushViewToBottom() override {}

private:
    URect m_bound;
    JournalSink* m_pSink;
};

class JournalViewProduct : public UMeasFactoryImpBase
{
public:
    explicit JournalViewProduct(JournalSink* p_sink) : m_pSink(p_sink) {}
    UMeasResultView* CreateMeasResultViewProcess(UObject*) override { return nullptr; }
    UResultView* CreateResultView(UObject*, int, int, int, bool) override { return nullptr; }
    UMeasViewUIProxy* CreateViewUIProxy(UObject*, int x, int y, int w, int h) override
    {
        return new JournalViewPort(URect(x, y, x + w, y + h), m_pSink);
    }

private:
    JournalSink* m_pSink;
};

// A line ruler that notes when it goes, by its view's rectangle.
class JournalRuler : public meas_test::QuietLineRuler
{
public:
    JournalRuler(UMeasView* p_view, const URulerInfo& info, URulerUIProxy* p_port, JournalSink* p_sink)
        : QuietLineRuler(p_view, info, p_port, false), m_strView(RectText(p_view->GetBoundRect())), m_pSink(p_sink)
    {
    }
    ~JournalRuler() override { m_pSink->Add("ruler- " + m_strView); }

private:
    std::string m_strView;
    JournalSink* m_pSink;
};

class JournalRulerProduct : public URulerFactoryImpBase
{
public:
    explicit JournalRulerProduct(JournalSink* p_sink) : m_pSink(p_sink) {}
    URulerUIProxy* CreateRulerUIProxy(UMeasView*, const URulerInfo&) override
    {
        return new meas_test::RecordingRulerUIProxy();
    }
    URuler* CreateRawRuler(UMeasView* p_view, const URulerInfo& info, URulerUIProxy* p_port) override
    {
        return new JournalRuler(p_view, info, p_port, m_pSink);
    }

private:
    JournalSink* m_pSink;
};

// The image side: the fake's images and facts, with the questions of the
// handler and the facts the layer's and the overlays' notifications read
// noted in the journal. The facts every view refresh reads (type, bound,
// support, activity, automatic calculation and the image list) are left
// out, so that the journal shows what a change did rather than how often
// the view set looked.
class JournalImgInterface : public meas_test::FakeMeasImgInterface
{
public:
    explicit JournalImgInterface(JournalSink* p_sink) : m_pSink(p_sink) {}

    bool bCanEnterMeas = true;
    std::set<UGUID> flcImgs;
    std::set<UGUID> pfImgs;
    bool bHasFLC = false;
    bool bHasPF = false;
    bool bSWEIDual = false;
    std::map<UGUID, int> sweiTypes;
    std::map<UGUID, int> keenPFRestFrame;
    std::map<UGUID, int> keenPFValsalvaFrame;
    std::set<UGUID> keenPFRestState;
    std::set<UGUID> keenPFValsState;
    bool bAutoFHR = false;
    bool bAutoEFFrmFile = false;
    // Shear-wave groups and their answer.
    bool bSTQAnswer = true;
    std::vector<UElasSpcMeasGroupData> vecSTQGroups;
    UElasRptTableData lstTable;
    // QAS: location, and per series the answer, mean, SD, samples written
    // and the count reported back.
    bool bQASLocation = false;
    struct Series
    {
        bool bAnswer = false;
        double dMean = 0.0;
        double dSD = 0.0;
        std::vector<double> vecSamples;
        int nCount = 0;
        // The count the handler offered.
        int nOffered = -99;
    };
    Series qasDisp;
    Series qasDiam;
    double dQASLength = 0.0;
    // QIMT: the series (mean a, SD b, samples, count), side and ROI length.
    Series qimt;
    int nQIMTSide = -1;
    double dQIMTLength = 0.0;

    void Note(const std::string& str_what, const UGUID& img) { m_pSink->Add("q " + str_what + " " + Tag(img)); }
    void Note(const std::string& str_what) { m_pSink->Add("q " + str_what); }

    bool CanEnterMeas() override
    {
        Note("CanEnterMeas");
        return bCanEnterMeas;
    }
    bool IsImgRealTime(UGUID img) override
    {
        Note("IsImgRealTime", img);
        return FakeMeasImgInterface::IsImgRealTime(img);
    }
    bool IsImgFrozen() override
    {
        Note("IsImgFrozen");
        return bFrozen;
    }
    bool IsSupportedFLC(UGUID img) override
    {
        Note("IsSupportedFLC", img);
        return flcImgs.count(img) != 0;
    }
    bool IsSupportedPF(UGUID img) override
    {
        Note("IsSupportedPF", img);
        return pfImgs.count(img) != 0;
    }
    bool HasSupportedFLCImg() override
    {
        Note("HasSupportedFLCImg");
        return bHasFLC;
    }
    bool HasSupportedPFImg() override
    {
        Note("HasSupportedPFImg");
        return bHasPF;
    }
    bool IsElastoOn() override
    {
        Note("IsElastoOn");
        return bElastoOn;
    }
    bool IsElastoOn(UGUID img) override
    {
        Note("IsElastoOn", img);
        return FakeMeasImgInterface::IsElastoOn(img);
    }
    bool IsSWEIDualImageMode() override
    {
        Note("IsSWEIDualImageMode");
        return bSWEIDual;
    }
    int GetSWEIElasType(UGUID img) override
    {
        Note("GetSWEIElasType", img);
        const auto it = sweiTypes.find(img);
        return it != sweiTypes.end() ? it->second : nSWEIElasType;
    }
    int GetSWEIElasType() override
    {
        Note("GetSWEIElasType");
        return nSWEIElasType;
    }
    bool GetSTQData(UGUID img, std::vector<UElasSpcMeasGroupData>& groups, bool b_notice) override
    {
        Note(std::string("GetSTQData ") + (b_notice ? "1" : "0"), img);
        groups = vecSTQGroups;
        return bSTQAnswer;
    }
    void GetElasLSTData(UGUID img, UElasRptTableData& table) override
    {
        Note("GetElasLSTData", img);
        table = lstTable;
    }
    bool GetBImgQASLocation(UGUID img, bool& b_location) override
    {
        Note("GetBImgQASLocation", img);
        b_location = bQASLocation;
        return true;
    }
    static bool Answer(Series& series, double& d_mean, double& d_sd, double* p_samples, int& n_count)
    {
        series.nOffered = n_count;
        if (!series.bAnswer)
            return false;
        d_mean = series.dMean;
        d_sd = series.dSD;
        // The image side writes no more than the count it was offered.
        for (size_t i = 0; i < series.vecSamples.size() && static_cast<int>(i) < n_count; ++i)
            p_samples[i] = series.vecSamples[i];
        n_count = series.nCount;
        return true;
    }
    bool GetBImgQASDispResult(UGUID img, double& d_mean, double& d_sd, double* p_samples, int& n_count) override
    {
        Note("GetBImgQASDispResult " + std::to_string(n_count), img);
        return Answer(qasDisp, d_mean, d_sd, p_samples, n_count);
    }
    bool GetBImgQASDiamResult(UGUID img, double& d_mean, double& d_sd, double* p_samples, int& n_count) override
    {
        Note("GetBImgQASDiamResult " + std::to_string(n_count), img);
        return Answer(qasDiam, d_mean, d_sd, p_samples, n_count);
    }
    double GetBImgQASROILength(UGUID img) override
    {
        Note("GetBImgQASROILength", img);
        return dQASLength;
    }
    bool GetBImgQIMTMeasResult(UGUID img, double& d_a, double& d_b, double* p_samples, int& n_count, int& n_side,
                               double& d_c) override
    {
        Note("GetBImgQIMTMeasResult " + std::to_string(n_count) + " " + std::to_string(n_side), img);
        if (!Answer(qimt, d_a, d_b, p_samples, n_count))
            return false;
        n_side = nQIMTSide;
        d_c = dQIMTLength;
        return true;
    }
    bool IsKeenPFRestFrmState(UGUID img) override
    {
        Note("IsKeenPFRestFrmState", img);
        return keenPFRestState.count(img) != 0;
    }
    bool IsKeenPFValsFrmState(UGUID img) override
    {
        Note("IsKeenPFValsFrmState", img);
        return keenPFValsState.count(img) != 0;
    }
    int GetKeenPFRestFrmNo(UGUID img) override
    {
        Note("GetKeenPFRestFrmNo", img);
        const auto it = keenPFRestFrame.find(img);
        return it != keenPFRestFrame.end() ? it->second : -1;
    }
    int GetKeenPFValsalvaFrmNo(UGUID img) override
    {
        Note("GetKeenPFValsalvaFrmNo", img);
        const auto it = keenPFValsalvaFrame.find(img);
        return it != keenPFValsalvaFrame.end() ? it->second : -1;
    }
    void GetAutoFHRSwitchState(bool& b_on) override
    {
        Note("GetAutoFHRSwitchState");
        b_on = bAutoFHR;
    }
    bool IsAutoEFFrmFile() override
    {
        Note("IsAutoEFFrmFile");
        return bAutoEFFrmFile;
    }
    bool IsSupportAutoEF(std::string* p_message) override
    {
        Note(std::string("IsSupportAutoEF ") + (p_message == nullptr ? "null" : "text"));
        return false;
    }
    void GetRelativeImgList(UGUID img, std::vector<UGUID>& out) override
    {
        Note("GetRelativeImgList", img);
        FakeMeasImgInterface::GetRelativeImgList(img, out);
    }
    // Facts the layer's notifications read.
    float GetBImgDepth(UGUID img) override
    {
        Note("GetBImgDepth", img);
        return FakeMeasImgInterface::GetBImgDepth(img);
    }
    float GetBImgDistanceScale(UGUID img) override
    {
        Note("GetBImgDistanceScale", img);
        return FakeMeasImgInterface::GetBImgDistanceScale(img);
    }
    bool GetImgHRevFlag(UGUID img) override
    {
        Note("GetImgHRevFlag", img);
        return FakeMeasImgInterface::GetImgHRevFlag(img);
    }
    bool GetImgVRevFlag(UGUID img) override
    {
        Note("GetImgVRevFlag", img);
        return FakeMeasImgInterface::GetImgVRevFlag(img);
    }
    int16_t GetImgHOffset(UGUID img) override
    {
        Note("GetImgHOffset", img);
        return FakeMeasImgInterface::GetImgHOffset(img);
    }
    int16_t GetImgVOffset(UGUID img) override
    {
        Note("GetImgVOffset", img);
        return FakeMeasImgInterface::GetImgVOffset(img);
    }
    int GetBImgRoatation(UGUID img) override
    {
        Note("GetBImgRoatation", img);
        return FakeMeasImgInterface::GetBImgRoatation(img);
    }
    UImgShapeForMeas::ImageShape GetBImgShape(UGUID img) override
    {
        Note("GetBImgShape", img);
        return FakeMeasImgInterface::GetBImgShape(img);
    }
    float GetBCImgLowSpeed(UGUID img) override
    {
        Note("GetBCImgLowSpeed", img);
        return FakeMeasImgInterface::GetBCImgLowSpeed(img);
    }
    UBCImgParaForMeas::ImageMode GetBCImgColorModeType(UGUID img) override
    {
        Note("GetBCImgColorModeType", img);
        return FakeMeasImgInterface::GetBCImgColorModeType(img);
    }
    float GetMImgDistanceScale(UGUID img) override
    {
        Note("GetMImgDistanceScale", img);
        return FakeMeasImgInterface::GetMImgDistanceScale(img);
    }
    float GetMImgTimeScale(UGUID img) override
    {
        Note("GetMImgTimeScale", img);
        return FakeMeasImgInterface::GetMImgTimeScale(img);
    }
    float GetMImgStartDepth(UGUID img) override
    {
        Note("GetMImgStartDepth", img);
        return FakeMeasImgInterface::GetMImgStartDepth(img);
    }
    float GetDImgTimeScale(UGUID img) override
    {
        Note("GetDImgTimeScale", img);
        return FakeMeasImgInterface::GetDImgTimeScale(img);
    }
    float GetDImgVolocityScale(UGUID img) override
    {
        Note("GetDImgVolocityScale", img);
        return FakeMeasImgInterface::GetDImgVolocityScale(img);
    }
    int GetDImgBaseLinePos(UGUID img) override
    {
        Note("GetDImgBaseLinePos", img);
        return FakeMeasImgInterface::GetDImgBaseLinePos(img);
    }
    int GetDImgCalibrateAngle(UGUID img) override
    {
        Note("GetDImgCalibrateAngle", img);
        return FakeMeasImgInterface::GetDImgCalibrateAngle(img);
    }
    int GetDImgTraceAreaType(UGUID img) override
    {
        Note("GetDImgTraceAreaType", img);
        return FakeMeasImgInterface::GetDImgTraceAreaType(img);
    }
    float GetTVIImgTimeScale(UGUID img) override
    {
        Note("GetTVIImgTimeScale", img);
        return FakeMeasImgInterface::GetTVIImgTimeScale(img);
    }
    int GetTVIImgBaseLinePos(UGUID img) override
    {
        Note("GetTVIImgBaseLinePos", img);
        return FakeMeasImgInterface::GetTVIImgBaseLinePos(img);
    }
    float GetVolumeImgDistanceScale(UGUID img) override
    {
        Note("GetVolumeImgDistanceScale", img);
        return FakeMeasImgInterface::GetVolumeImgDistanceScale(img);
    }
    void SwitchSampleGateOnOff(bool b_on) override
    {
        Note(std::string("SwitchSampleGateOnOff ") + (b_on ? "1" : "0"));
        FakeMeasImgInterface::SwitchSampleGateOnOff(b_on);
    }
    char* GetDPeakPair(UGUID img, int n_loop, int n_kind) override
    {
        Note("GetDPeakPair", img);
        return FakeMeasImgInterface::GetDPeakPair(img, n_loop, n_kind);
    }

private:
    JournalSink* m_pSink;
};

// The world: made empty in SetUp; a test adds its images, then Open()
// makes the views (measuring on) and the overlays the image side asks
// for, and Run() hands a batch to a new handler.
class ImgChangeWorld : public MainTaskTest
{
public:
    static constexpr int kRecorderIds[] = {2471, 2473, 2485, 2486, 2490, 2491, 2496};

    void SetUp() override
    {
        MainTaskTest::SetUp();
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(&m_observerFactory);
        m_savedCache = UPWAutoCalcParamMngTestAccess::Cache();
        m_fSavedGate = UMeasParamMng::GetInstance()->GetSampleGateValue();
        m_bSavedGateOn = UMeasParamMng::GetInstance()->IsSampleGateOn();
        m_bSavedResultWin = UMeasParamMng::GetInstance()->GetResultWinState();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        Build();
    }
    // The image side, the receivers, the view product and the layer, made
    // anew (the store, the exam modes and the assertions stay).
    void Build()
    {
        m_pImg = new JournalImgInterface(&m_sink);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(m_pImg);
        for (int n_id : kRecorderIds)
            m_recorders[n_id] = std::make_unique<JournalRecorder>(n_id, &m_sink);
        m_pPresetService = std::make_unique<meas_test::MeasRecorder>(UPWAutoCalcParamMng::s_nPresetServiceId);
        m_pSubscriber = std::make_unique<JournalSubscriber>(
            std::initializer_list<int>{5558, 5559, 5561, 5562, 5460, 5564, 5482, 5422, 16777275}, &m_sink);
        UMeasFactory::Instance()->SetProductFactory(new JournalViewProduct(&m_sink));
        URulerFactory::Instance()->SetProductFactory(new JournalRulerProduct(&m_sink));
        m_pLayer = std::make_unique<JournalLayer>(&m_sink);
    }
    void Destroy()
    {
        m_sink.bOn = false;
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        UMeasAutoCalcMng::GetInstance()->SetCurDrawTraceImgId(UGUID(0));
        m_pLayer.reset();
        URulerFactory::Instance()->SetProductFactory(nullptr);
        UMeasFactory::Instance()->SetProductFactory(nullptr);
        m_pSubscriber.reset();
        m_pPresetService.reset();
        m_recorders.clear();
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_pImg = nullptr;
        UMail::TheMailBox.Clear();
        UPWAutoCalcParamMngTestAccess::Cache() = m_savedCache;
    }
    void TearDown() override
    {
        Destroy();
        for (const std::string& report : TakeReports())
            m_vecUnexpectedReports.push_back(report);
        EXPECT_EQ(m_vecUnexpectedReports, m_vecExpectedReports);
        m_pAsserts.reset();
        UMeasParamMng::GetInstance()->SetResultWinState(m_bSavedResultWin);
        UMeasParamMng::GetInstance()->SetSampleGateValue(m_fSavedGate);
        UMeasParamMng::GetInstance()->SetSampleGateIsOn(m_bSavedGateOn);
        UPWAutoCalcParamMngTestAccess::Cache() = m_savedCache;
        UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
        MainTaskTest::TearDown();
    }

    JournalImgInterface& Img() { return *m_pImg; }
    meas_test::FakeImg& AddImg(int n_number, int n_type, const URect& bound)
    {
        meas_test::FakeImg img = meas_test::FakeMeasImgInterface::MakeImg(n_number, n_type);
        img.bound = bound;
        m_pImg->vecImgs.push_back(img);
        return m_pImg->vecImgs.back();
    }
    meas_test::FakeImg& ImgEntry(int n_number)
    {
        for (meas_test::FakeImg& img : m_pImg->vecImgs)
        {
            if (img.id == Id(n_number))
                return img;
        }
        ADD_FAILURE() << "no image " << n_number;
        return m_pImg->vecImgs.front();
    }
    JournalRecorder& Recorder(int n_id) { return *m_recorders.at(n_id); }

    // Measuring, with a view for every measurable image and an overlay for
    // every Zuvavir image whose automatic calculation or VTI is on, and
    // with b_rulers a ruler being placed on every view; the journal starts
    // empty after it.
    void Open(bool b_rulers = false)
    {
        if (m_pLayer != nullptr)
        {
            m_pLayer->SendSyncMessage(UMeasLayer::s_nLayerId, 5429, 0, 0);
            m_pLayer->PrepareMeasView(true);
            for (const meas_test::FakeImg& img : m_pImg->vecImgs)
            {
                UMeasView* p_view = m_pLayer->FindMatchedMeasView(img.id);
                if (img.nType == 2 && (img.bAutoCalc || m_pImg->bKeenVTI) && p_view != nullptr)
                    UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(img.id, p_view);
                if (b_rulers && p_view != nullptr)
                {
                    // The first line-like ruler type the view takes.
                    for (int n_type : {1, 8, 19, 32, 34, 130})
                    {
                        URulerInfo info;
                        info.m_nRulerId = 700 + n_type;
                        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
                        if (p_view->CreateRuler(info))
                            break;
                    }
                }
            }
            // What placing the rulers reports (their calculators, the
            // missing result views) is the ruler tests' business.
            if (b_rulers)
                m_pAsserts->Clear();
        }
        // Entering measurement reports that this world's product makes no
        // result views.
        for (const std::string& report : TakeReports())
        {
            if (report != "m_pResultView" && report != "m_pMeasResultView")
                m_vecUnexpectedReports.push_back("on opening: " + report);
        }
        UMail::TheMailBox.Clear();
        m_sink.entries.clear();
    }

    // The journal of the steps: what they send, post (after them) and
    // publish, the questions, the views' changes and the overlays after.
    Journal Record(const std::function<void()>& steps)
    {
        m_sink.entries.clear();
        UMail::TheMailBox.Clear();
        const size_t n_reports = m_pAsserts->Reported().size();
        m_sink.bOn = true;
        steps();
        m_sink.bOn = false;
        // What the layer and the overlays reported is part of what the
        // steps did.
        std::string str_reports;
        for (size_t i = n_reports; i < m_pAsserts->Reported().size(); ++i)
        {
            if (m_tolerated.count(m_pAsserts->Reported()[i]) == 0)
                str_reports += (str_reports.empty() ? "" : "; ") + m_pAsserts->Reported()[i];
        }
        for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
        {
            const UMessage& m = UMail::TheMailBox[i];
            m_sink.bOn = true;
            m_sink.Add(Posted(m.ReceiverId(), m.Message, m.WParam, m.LParam));
            m_sink.bOn = false;
        }
        UMail::TheMailBox.Clear();
        m_sink.bOn = true;
        if (!str_reports.empty())
            m_sink.Add("asserts " + str_reports);
        m_sink.Add(OverlayTables());
        m_sink.bOn = false;
        return m_sink.entries;
    }
    Journal Run(const AppImgChangeBatch& batch)
    {
        return Record([&] {
            UAppImgChangeHandlerForMeas handler;
            handler.OnChangeHappened(batch);
        });
    }
    static std::string OverlayTables()
    {
        std::string str_text = "overlays plain:";
        std::vector<UGUID> vec_ids;
        UMeasAutoCalcMng::GetInstance()->GetAllAutoCalcRulerImgId(vec_ids, false);
        for (const UGUID& id : vec_ids)
            str_text += Tag(id);
        str_text += " keen:";
        vec_ids.clear();
        UMeasAutoCalcMng::GetInstance()->GetAllAutoCalcRulerImgId(vec_ids, true);
        for (const UGUID& id : vec_ids)
            str_text += Tag(id);
        return str_text;
    }
    // The assertions reported since the last look, taken.
    std::vector<std::string> TakeReports()
    {
        std::vector<std::string> vec_reports;
        for (const std::string& report : m_pAsserts->Reported())
        {
            if (m_tolerated.count(report) == 0)
                vec_reports.push_back(report);
        }
        m_pAsserts->Clear();
        return vec_reports;
    }

    JournalSink m_sink;
    UObserverFactoryImp m_observerFactory;
    ScopedClipRectPool m_clipPool{65536};
    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    JournalImgInterface* m_pImg = nullptr;
    std::map<int, std::unique_ptr<JournalRecorder>> m_recorders;
    std::unique_ptr<meas_test::MeasRecorder> m_pPresetService;
    std::unique_ptr<JournalSubscriber> m_pSubscriber;
    std::unique_ptr<JournalLayer> m_pLayer;
    std::vector<std::string> m_vecExpectedReports;
    // Reports of this world's make-up, not of the handling: the overlays
    // find no automatic-calculation definitions here.
    std::set<std::string> m_tolerated = {"p_autocalc_op"};
    std::vector<std::string> m_vecUnexpectedReports;
    std::map<UGUID, UPWAutoTraceParameterData> m_savedCache;
    float m_fSavedGate = 0.0F;
    bool m_bSavedGateOn = false;
    bool m_bSavedResultWin = false;
};

// Only the entries of the given kinds ("send", "post", "pub", "q", "view",
// "layer", "overlays"), in order.
inline Journal Only(const Journal& journal, std::initializer_list<const char*> prefixes)
{
    Journal out;
    for (const std::string& entry : journal)
    {
        for (const char* sz_prefix : prefixes)
        {
            if (entry.rfind(sz_prefix, 0) == 0)
            {
                out.push_back(entry);
                break;
            }
        }
    }
    return out;
}

// The messages alone.
inline Journal Messages(const Journal& journal) { return Only(journal, {"send ", "post ", "pub "}); }
} // namespace imgchange_test
