#pragma once

// The measurement view of one displayed image: knows the image and its
// on-screen parameters, creates the rulers of its image through the ruler
// factory, keeps the ruler being placed, routes the mouse to it and answers
// the rulers' questions about the image. Every ruler of the process is in
// one list shared by all views, in creation order; a ruler belongs to the
// view that is its framework parent.

#include "CursorList.h"
#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UObject.h"
#include "URect.h"
#include "URulerInfo.h"
#include "URulerUIProxy.h"

#include <cstdint>
#include <list>

struct UChildMessage;
struct UMessage;
class UFrmRulerData;
class UMeasViewUIProxy;
class URuler;
class URulerWithoutType;
struct Vect2d;

class GAUGEWORK_EXPORT UMeasView : public UObject
{
public:
    static constexpr int s_nStateIdle = 0;
    static constexpr int s_nStateMeasuring = 1;
    static constexpr int s_nStateSuspended = 2;

    // The id is replaced by a new registered global id; the rectangle is
    // the port's.
    UMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img);
    ~UMeasView() override;

    void PopToTop() override;
    void PushToBottom() override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    virtual bool IsMergeView();
    virtual bool IsRulerAllVisible(int n_ruler_id);
    virtual void ChangeSize(const UGUID& img, int x, int y, int w, int h);
    virtual void SetConcernedParam(const UGUID& img);
    virtual void SetHRevFlag(bool b_rev);
    virtual void SetVRevFlag(bool b_rev);
    virtual void SetHOffset(int n_offset);
    virtual void SetVOffset(int n_offset);
    virtual void SetViewParam(UMeasView* p_other);
    virtual void OnImgContentChanged();
    // True when the view answered the request.
    virtual bool OnChildRequest(UChildMessage* p_request);
    virtual void PreprocessRulerInfo(URulerInfo& info);

    // --- the port --------------------------------------------------------------
    void SetUIProxy(UMeasViewUIProxy* p_port) { m_pUIProxy = p_port; }
    UMeasViewUIProxy* GetUIProxy() const { return m_pUIProxy; }
    // The port is going first; the contour tool on its graphics goes with
    // it.
    void ForgetUIProxy();
    UPoint GetCursorPosi();
    URect GetBoundRect();
    bool ContainCursor();
    bool CursorInView();
    void SetMouseTransparent(bool b_transparent);
    void NewSize(const URect& rect);
    void Show();
    void NotifyRulerDone();
    // The layer may hold cursor changes back (26182).
    void SetCursorType(CursorList e_type);
    void SetCursorStrategy(URuler* p_ruler);

    // --- image facts -----------------------------------------------------------
    const UGUID& GetImgId() const { return m_imgId; }
    const UGUID* GetImgIdPtr() const { return &m_imgId; }
    void SetImgId(const UGUID& img) { m_imgId = img; }
    MEAS_VIEW_TYPE GetMeasViewType() const { return m_eViewType; }
    MEAS_VIEW_TYPE GetDependOnImageType() const { return m_eViewType; }
    void InitMeasViewType(MEAS_VIEW_TYPE e_type) { m_eViewType = e_type; }
    void SetMeasViewType(MEAS_VIEW_TYPE e_type) { m_eViewType = e_type; }
    void SetImgActive(bool b_active) { m_bImgActive = b_active; }
    bool IsImgActive() const { return m_bImgActive; }
    bool IsRealView() const { return m_bRealView; }
    // Going live removes every ruler; frozen, the finished ones bind to the
    // image again.
    void SetRealView(bool b_real);
    bool GetHRevFlag() const { return m_bHRev; }
    bool GetVRevFlag() const { return m_bVRev; }
    int GetHOffset() const { return m_nHOffset; }
    int GetVOffset() const { return m_nVOffset; }
    int GetLeanAngle() const { return m_nLeanAngle; }
    void SetLeanAngle(int n_angle);
    bool IsFrozonStatus() const { return !(m_bRealView && m_bImgActive); }
    int GetMeasState() const { return m_nState; }
    bool IsActiveState() const { return m_nState == s_nStateMeasuring; }
    bool IsHover() const { return m_bHover; }

    // --- rulers ----------------------------------------------------------------
    bool IsValidRulerType(RULER_TYPE e_type);
    bool CreateRuler(const URulerInfo& info);
    URuler* ReCreateRuler(const UFrmRulerData& data);
    bool SaveRuler(UFrmRulerData& data);
    URuler* CreateShadowRuler(bool b_visible, const URulerInfo& info);

    void RemoveCurRuler();
    bool RemoveActiveRuler();
    void RemoveAllRuler(bool b_silent, bool b_remain_serial_result, bool b_keep_special);
    void DoRulerFollow();
    void RemoveAllRulerExceptHIP(bool b_unused1, bool b_unused2);
    bool Remove2DDependedRulers(bool b_unused);
    void DeleteRuler(int n_ruler_id, bool b_finished);
    void DeleteLatestRuler(UMessage* p_msg);

    URuler* GetActiveRuler() const { return m_pActiveRuler; }
    URuler* FindRuler(int n_ruler_id);
    static URuler* GetRuler(int n_ruler_id);
    static int GetRulerState(int n_ruler_id);
    static bool HasValidValue(int n_ruler_id);
    static bool HasValidRuler();
    static std::list<URuler*> GetRulerList() { return s_RulerList; }
    bool HasDoingRuler();
    bool HasFLCRuler();
    // Switches the first follicle ruler of the list into the edit mode or
    // out of it; true when it was already in that mode, false without one.
    bool ChangeFLCMode(bool b_mode);
    bool ContainRuler(URuler* p_ruler);
    bool RulerInView(URuler* p_ruler);
    bool IsActiveRulerOutputResult(bool& b_has);
    bool IsActiveRulerSuspended(bool& b_has);
    URuler* FindProcessMsgRulerWhenFinished();
    URuler* GetPrevOriginalRuler(URuler* p_ruler);

    void ChangeEditMode(bool b_edit);
    void UpdateViewRuler(int16_t n_what);
    void DeleteRulerData(RULER_TYPE e_type, int n_value);
    void SetRulerTransparent(bool b_transparent);
    static void ChangeAllRulerVisible(bool b_visible);
    static void ChangeAllRulerChangeAnchor(bool b_can);
    void ChangeRulerColor(int n_ruler_id, RULER_COLOR_TYPE e_type);
    void MoveRuler(int dx, int dy);
    void VRevertRuler(int n_axis);
    void HRevertRuler(int n_axis);
    void ChangeRulerSize(const URect& rect);
    void RelocateRuler();
    bool ResetCurRulerInfo();
    void SetFinishedRulerMouseTransparent(bool b_transparent);
    // Child request 27084: the ruler of the whole list with the id is shown
    // or hidden (and stops being the active one).
    void ChangeShadowRulerVisible(bool b_visible, int n_ruler_id);
    void ResetFinishedRulersParent(bool b_to_this_view);

    // --- the breast and thyroid contour tool ----------------------------------
    // Replaces the contour tool by a new one over the view's rectangle,
    // serving the breast or the thyroid analysis, for review or for
    // drawing; nothing without a graphic port to put it on.
    void CreateSBRulerTrace(bool b_breast, bool b_thyroid, bool b_review, bool b_option);
    void ReleaseSBRuler();
    bool ExistsSBRuler() const { return m_pRulerWithoutType != nullptr; }
    URulerWithoutType* GetActiveRulerWithOutType() const { return m_pRulerWithoutType; }

    // --- the measuring state ---------------------------------------------------
    void Suspend();
    void PauseMeas();
    void ContinueMeas();
    void ReactiveActiveRuler(URuler* p_ruler);
    void RulerDone();
    void OnRulerBack(UMessage* p_msg);
    void OnRulerUpdate(UMessage* p_msg);
    void FinishDoingRuler(bool b_finish);

    // --- the mouse, from the port ---------------------------------------------
    void OnMouseLBDown(UMessage* p_msg);
    void OnMouseRBDown(UMessage* p_msg);
    void OnMouseLBDoubleClick(UMessage* p_msg);
    void OnMouseRBDoubleClick(UMessage* p_msg);
    bool OnMouseMove(UMessage* p_msg);
    void OnMouseIn(UMessage* p_msg);
    void OnMouseOut(UMessage* p_msg);

    // --- frames ---------------------------------------------------------------
    void OnCineChanged(const UGUID& img);
    bool IsNeedRulerImgFollowOnFrmChanged();
    void ChangeRulerVisibleOnFrmChanged();
    bool IsRulerCanDisplayWhenImgFollow(int32_t n_time_stamp);
    static bool HasTimeStampInRegion(double a, double b, double low, double high, int n_depth);
    // The earliest and latest time stamp (x) of a ruler's points.
    static int GetTheLeftTimeStamp(int n_count, const Vect2d* p_points);
    static int GetTheRightTimeStamp(int n_count, const Vect2d* p_points);
    // Whether a ruler's points are kept with a time range [low, high]: only
    // the continuous spectrum trace (37) is, when both its vertical line
    // and its slope end lie in the range.
    static bool NeedSave(RULER_TYPE e_type, const Vect2d* p_points, int n_count, double low, double high);

protected:
    // The ruler leaves the shared list and is deleted; with b_release its
    // mouse resource goes first.
    static void DropRuler(URuler* p_ruler, bool b_release);
    // A new value of a parameter the rulers were measured with: stored, and
    // when it changed (floats by more than 1e-6) every ruler is removed.
    void ChangeParam(float& f_stored, float f_value);
    void ChangeParam(int32_t& n_stored, int32_t n_value);
    // The time-based views after a cine move: the active ruler goes, the
    // rulers whose time stamps lie in the displayed range are moved to
    // their place and shown, the others hidden. On a spectrum the
    // continuous trace (type 37) also shows when it spans the range.
    void ShowRulersInDisplayedTime(const UGUID& img, bool b_spectrum);
    // What a view drawn over a spectrum tells its rulers about the image
    // scales (messages 27058-27060, 27062, 27070, 27075).
    struct USpectrumScales
    {
        float fTimeScale = 1.0f;
        float fVelocityScale = 0.5f;
        int32_t nBaseLinePos = 0;
        float fLowSpeed = 0.0f;
        float fHighSpeed = 0.0f;
        int32_t nCalibrateAngle = 0;
        int32_t nPWCWType = 0;
    };
    // Answers c_msg when it asks for one of those scales; false for any
    // other message, which the caller then passes on.
    static bool AnswerSpectrumRequest(UChildMessage* c_msg, const USpectrumScales& scales);
    // The out parameter of a ruler request travels as an address in LParam;
    // a null one is answered without a write.
    template <typename T> static T* OutParam(long long n_param)
    {
        return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
    }
    // A float answered in a request's Result: its bit pattern.
    static long long FloatBits(float f_value);
    // Answers a request for one value through its out parameter (a null
    // one is answered without a write), with Result 0; true, the request
    // being served.
    static bool AnswerOut(UChildMessage* c_msg, float f_value);
    static bool AnswerOut(UChildMessage* c_msg, int32_t n_value);
    // The placeholder distance (38) and parallel (42) rulers become the
    // time-motion ones (8, 13) on the views with a time axis.
    static void MapTimeMotionRulerType(URulerInfo& info);

    static std::list<URuler*> s_RulerList;

private:
    void BeginMeas();
    // The contour tool takes the mouse while it is tracing.
    bool IsContourDrawing() const;
    void ActivateRuler(URuler* p_ruler);
    void OnActiveRulerDone();
    void RefreshCursor();
    void OnMouseRegained();
    // Removes every ruler of this view that `remove` picks, a walk that
    // survives the deletions it makes.
    template <typename Pick> void RemoveRulersOfView(Pick remove);
    // Each ruler of this view, over a copy of the shared list.
    template <typename Act> void ForEachOwnRuler(Act act);

protected:
    // The kinds of view keep and change these as their image does.
    UMeasViewUIProxy* m_pUIProxy = nullptr;
    int32_t m_nState = s_nStateIdle;
    URuler* m_pActiveRuler = nullptr;
    // Owned; a graphic child of the port.
    URulerWithoutType* m_pRulerWithoutType = nullptr;
    UGUID m_imgId;
    MEAS_VIEW_TYPE m_eViewType = UNDEF_MEAS_VIEW;
    bool m_bImgActive = false;
    bool m_bRealView = false;
    bool m_bHRev = false;
    bool m_bVRev = false;
    int32_t m_nHOffset = 0;
    int32_t m_nVOffset = 0;
    int32_t m_nLeanAngle = 0;
    int32_t m_nReserved = 0;
    bool m_bHover = false;
};
