#pragma once

// The automatic Zuvavir calculation of one spectrum image: a graphic
// group on the image's measurement view that reads the heart cycles the
// image side detected and the maximum and mean velocity envelopes over
// them, turns them into the Zuvavir parameters (peak, end and minimum
// velocities, time averages, gradients, VTI, indices, times, heart rate)
// and publishes them as result items for the automatic-calculation
// controller. It follows the platform's notifications for its image, a
// 100 ms idle tick while the image is live, and a few published
// messages. With the PV parameter selected it measures one point of one
// cycle instead (the point mode).

#include "GaugeworkExport.h"
#include "GeometryParam_Struct.h"
#include "UAutoCalcDataItemDef.h"
#include "UAutoCalcDataSet.h"
#include "UGUID.h"
#include "UGraphGroup.h"
#include "UMeasImgDef.h"
#include "UPoint.h"
#include "URect.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class UMeasResultGroup;
class UAutoCalcModifiedStrategy;
class UAutoCalcPWMarkDrawer;
class UAutoCalcPWMarkHandler;
class UCursorInternalStrategy;
class UInGroupPtn;
class UMeasImgInterface;
class UMeasOpDef;
class UPWAutoDataReader;
class UPWAutoLabelDrawer;
class UMeasView;
struct UMessage;
class UMouseResApplicant;
class UPWAutoTraceParameterData;
class UShapePersistObject;
struct UUnivMeasData;

class GAUGEWORK_EXPORT URulerAutoCalc : public UGraphGroup
{
public:
    static constexpr int RELATIVE_POINT_NUM = 8;
    static constexpr int MAX_AXIS_NUM = 10;
    static constexpr int N_RETRIEVED_NUM = 11;
    static constexpr int MAX_MEAN_OFFSET = 10;
    // The image side hands over at most this many cycles.
    static constexpr int s_nMaxPeakPairs = 5;

    // Messages and objects.
    static constexpr int s_nMsgIdleTick = 0x1000002;
    static constexpr int s_nMsgResults = 5423;
    static constexpr int s_nMsgOnOff = 5439;
    static constexpr int s_nMsgCalcState = 5440;
    static constexpr int s_nMsgMakeController = 5443;
    static constexpr int s_nMsgRestored = 5444;
    static constexpr int s_nMsgCineRestored = 5445;
    static constexpr int s_nMsgCineRestoredToo = 5446;
    static constexpr int s_nMsgPersistShape = 5447;
    static constexpr int s_nMsgRecalculate = 5433;
    static constexpr int s_nMsgPwScope = 5385;
    static constexpr int s_nMeasManagerId = 2471;
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nLayerPrepareResultView = 26304;
    static constexpr int s_nMouseResManagerId = 0x100100A;
    // Idle-tick units (10 ms each) between two periodic updates.
    static constexpr int s_nTicksPerUpdate = 10;
    // The automatic-calculation operation of the definitions and the ruler
    // type it measures with.
    static constexpr int32_t s_nAutoCalcOpId = 101;
    static constexpr int32_t s_nAutoTraceRulerType = 34;
    static constexpr int32_t s_nCardiacRegion = 2;
    static constexpr int32_t s_nHeartRateItem = 100144;

    // The record of message 5447: the image id asked for in (a pointer),
    // and out 1 for a point or 0 for a line, and the new shape (the caller
    // owns it).
    struct PersistShapeQuery
    {
        intptr_t nImageOrKind = 0;
        UShapePersistObject* pShape = nullptr;
    };

    URulerAutoCalc(const UGUID& img, UMeasView* p_view);
    URulerAutoCalc(const URulerAutoCalc&) = delete;
    URulerAutoCalc& operator=(const URulerAutoCalc&) = delete;
    ~URulerAutoCalc() override;

    const char* GetClassName() const override { return "URulerAutoCalc"; }
    void HandleSyncMessage(UMessage* p_msg) override;
    // Editing with the mouse: a move drives the element being edited, a
    // left press ends the edit, a right press cancels the move.
    void MouseMove(UMessage* p_msg) override;
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBDown(UMessage* p_msg) override;
    void MouseRBDown(UMessage* p_msg) override;

    // A press on the element of the index (0 max trace, 1 mean trace, 3 +
    // k cycle line k) at the position: the element is edited from there.
    virtual void Active(int n_index, int16_t x, int16_t y);
    // The edit strategy of an element index for the cycle count: the
    // maximum trace (0), the mean trace (1), the first line (3), the last
    // line (cycle count + 3), else an inner line. One object per kind, made
    // on first use and kept until the strategies are released.
    UAutoCalcModifiedStrategy* GetModifiedStrategy(unsigned n_index, int n_cycles);

    virtual void OnDImgVRevChanged(const UGUID& img);
    virtual void OnDImgAutoCalcOnOffChanged(const UGUID& img);
    virtual void OnDImgFreezeStatusChanged();
    virtual void OnDImgAddedOrShowChanged(const UGUID& img);
    virtual void SetReadyToRspMouseEvent(bool b_ready);
    virtual void InitAxisConcernedInfo();
    virtual bool IsValidDPeakPairValue();
    virtual int GetTotalCycleLength();
    virtual void InitAutoCalcPWMark();
    virtual void UpdateAutoCalcItem(bool b_publish);
    virtual void ModifyAutoCalcDef(const UPWAutoTraceParameterData* p_param);
    virtual bool GetDPeakPairValue();
    virtual void StartAutoPWMark(bool b_calculate, bool b_draw);
    virtual bool GetTracePoints(int16_t* p_xs, int16_t* p_ys, int n_mean);
    virtual bool GetTracePoints(int16_t* p_xs, int16_t* p_max, int16_t* p_mean);
    virtual void CalculatePWParamResult(const GeometryParam_Struct* p_max, const GeometryParam_Struct* p_mean,
                                        UAutoCalcDataSet& set, const int16_t* p_xs, const int16_t* p_max_trace);
    virtual void GetResult(const UAutoCalcDataSet& set);
    virtual void FilterPVData(UPWAutoTraceParameterData& param);
    virtual void FilterCardicData(UPWAutoTraceParameterData* p_param);
    virtual void CalibratePeakPair(UMeasImgDef::DPeakPair* p_pairs);
    virtual void InitAxisDrawerProp();
    virtual void CalibrateCursorPos(int16_t x, int16_t y);
    // Whether the edited trace may pass through (x, y): more than
    // MAX_MEAN_OFFSET pixels from the other trace on its own side, the
    // mean trace not past the base line, inside the cycle lines.
    virtual bool IsMeetedMovingCriterion(int16_t x, int16_t y);
    // Writes the edited trace's level at column x for row y and, with a
    // last point, the straight line from it; false when nothing changed.
    virtual bool CalibrateTrace(int16_t x, int16_t y, const UPoint* p_last);
    virtual void CalcRsltFromModifiedSpeedEdge();

    // The notifications of the own image.
    void OnDImgVRevChanged();
    void OnDImgBaseLinePosChanged();
    void OnDImgAutoCalcOnOffChanged();
    void OnDImgAutoCalcCycleChanged();
    void OnDImgAutoCalcLoopChanged();
    void OnDImgFrameChanged();
    void OnDImgAddedOrShowChanged();
    void OnDImgTraceAreaChanged();
    void OnDImgActiveStatusChanged();
    void OnDImgDestroyedOrHideChanged();
    void OnDImgBoundRectChanged();
    void OnDImgTraceChanged();
    void OnDImgCalibrateAngleChanged();
    void OnDImgVelocityScaleChanged();
    void OnDImgTimeScaleChanged();
    // The same for the image given.
    void OnDImgBaseLinePosChanged(const UGUID& img);
    void OnDImgAutoCalcCycleChanged(const UGUID& img);
    void OnDImgAutoCalcLoopChanged(const UGUID& img);
    void OnDImgFrameChanged(const UGUID& img);
    void OnDImgTraceAreaChanged(const UGUID& img);
    void OnDImgActiveStatusChanged(const UGUID& img);
    void OnDImgDestroyedOrHideChanged(const UGUID& img);
    void OnDImgBoundRectChanged(const UGUID& img);
    void OnDImgTraceChanged(const UGUID& img);
    void OnDImgCalibrateAngleChanged(const UGUID& img);
    void OnDImgVelocityScaleChanged(const UGUID& img);
    void OnDImgTimeScaleChanged(const UGUID& img);
    void OnDImgFreezeStatusChanged(const UGUID& img);

    void OnPWParameterChanged();
    void OnTimeTick(UMessage* p_msg);
    // A new shape (the caller owns it): a point in the point mode, else the
    // line over the cycles; true for a point.
    bool GetPersistShape(UShapePersistObject*& p_out);
    bool IsReadyToRspMouseEvent();
    // Ends the edit at the last mouse position, as a left press would.
    void FakeMouseLBDown();
    void SetCurveMouseTransparent(bool b_transparent);
    void SetEditAble(bool b_editable) { m_bEditable = b_editable; }
    bool GetEditAble() const { return m_bEditable; }

    // What the object holds, for its neighbours.
    const UGUID& GetImgId() const { return m_imgId; }
    // The result items of every item, or of one, added to a result group:
    // key "group_item", valid only for a valid item whose value lies
    // within +-1e15, the unit, the caption, and the value (heart rate with
    // the cycle count for the heart-rate item).
    void OrganizeDatas(UMeasResultGroup& group);
    void OrganizeOneData(UMeasResultGroup& group, const UAutoCalcDataItemDef& item);
    int GetCycleCount() const { return m_nCycleCount; }
    const std::vector<UMeasImgDef::DPeakPair>& GetPeakPairs() const { return m_vecPeakPairs; }
    const std::vector<UAutoCalcDataItemDef>& GetResultItems() const { return m_vecItems; }
    const UPWAutoTraceParameterData& GetParameters() const { return *m_pParam; }
    const UPoint& GetPointModeMark() const { return m_ptPointMode; }
    bool IsPointMode() const;
    bool IsTraceDrawn() const { return m_bTraceDrawn; }
    bool IsReady() const { return m_bReady; }
    bool IsAutoCalcOn() const { return m_bAutoCalcOn; }
    int GetTickSum() const { return m_nTickSum; }
    const std::vector<int32_t>& GetAxisColumns() const { return m_vecAxisX; }
    // The drawing objects: handler of an index (0 to 12), drawers.
    UAutoCalcPWMarkHandler* GetHandler(int n_index) const;
    UAutoCalcPWMarkDrawer* GetMaxTraceDrawer() const { return m_pMaxDrawer; }
    UAutoCalcPWMarkDrawer* GetMeanTraceDrawer() const { return m_pMeanDrawer; }
    UAutoCalcPWMarkDrawer* GetAxisDrawer(int k) const;
    UPWAutoLabelDrawer* GetLabelDrawer() const { return m_pLabelDrawer; }
    UInGroupPtn* GetMaxTraceCanvas() const { return m_pMaxCanvas; }
    int GetEditIndex() const { return m_nIndex; }
    bool IsEditing() const { return m_bEditing; }

protected:
    void Timeout();
    void InitAutoCalcDrawer();
    void CreateAutoCalcDrawer();
    void ClearAutoCalcShape();
    void ClearAutoCalcResult();
    void DrawAutoPWMark(const int16_t* p_xs, const int16_t* p_max, const int16_t* p_mean);
    void NotifyResult();
    void CalculateResult(const int16_t* p_xs, const int16_t* p_max, const int16_t* p_mean, UAutoCalcDataSet& set);
    // The image the current cycles belong to; out unchanged when none fits.
    void GetTraceRelativeImgId(UGUID& out);
    bool IsReadyToRedraw(const UGUID& img);
    bool IsImgFrozen();
    void FinishEditing();
    int GetBaseLineLevel();
    void ConvertToScreenPoint(int16_t* p_values, int count);
    void ConvertToScreenPoint(int16_t* p_values, int count, bool b_vrev);
    void ConvertToSpeedEdgePoint(int16_t* p_values, int count);
    void ConvertToSpeedEdgePoint(int16_t* p_values, int count, bool b_vrev);
    // Limits a level to -1 (negatives) and 255.
    static void CalibrateVelValue(int16_t* p_value);
    void RegisterAxisHandler();
    void RegisterAxisDrawer(bool b_vrev, int n_level);
    void ReleaseAxisHandler();
    void ReleaseAxisDrawer();
    void ClearAxisShape();
    void DrawPointMark(const int16_t* p_xs, const int16_t* p_max);
    void CalPointPos(const int16_t* p_xs, const int16_t* p_max, UPoint& peak, UPoint& trough, UPoint& end);
    uint32_t GetRestingRulerColor(int n_index);
    static uint32_t GetActiveColor();
    void ChangeColor(int n_index, uint32_t n_colour);
    void ChangeAxisColor(int n_index, uint32_t n_colour);
    void CalibrateDataInterfaceVRev(const UGUID& img);
    void SetAxisRevertImg(bool b_vrev);
    void SetAxisMouseTransparent(bool b_transparent);
    // The trace and mark canvases take the mouse or let it through.
    void SetTraceCanvasesMouseTransparent(bool b_transparent);
    void CaptureRes();
    bool CaptureMouse();
    void ReleaseMouseRes();
    // Editing.
    bool IsInAutoCalcRegion(int16_t x, int16_t y);
    void GetRetrievedPointNum(int16_t x, int16_t y, int& n_start, int n);
    static int GetNearestPointIndex(int count, const int16_t* p_xs, const int16_t* p_ys, int16_t x, int16_t y);
    // Writes the moved cycle line back into the image side's cycles.
    virtual void SetDPeakPair();
    void SetDPeakPairInfo();
    bool ModifyLocalPoints(int count, int16_t x, int dy, int n_start_index, int n_end_index, int n_area);
    void InitScaleList(int n);
    void InitModifiedStrategy();
    void ReleaseModifiedStrategy();
    // The x of cycle line k's drawer (its coordinate 0); -1 without one.
    int AxisX(int k) const;
    // Reads the edited trace's level at column x.
    int16_t ReadEditedLevel(int n_trace, int16_t x);
    bool IsCardicExamMode();
    // One universal record of a result item.
    void OrganizeData(UUnivMeasData& data, const UAutoCalcDataItemDef& item);
    UMeasImgInterface* GetImgInterface();

    // The shared steps of the automatic passes, for this class and the
    // automatic VTI overlay. Their assertions name the caller's source
    // (sz_source), as the caller's own do.
    // While automatic calculation or VTI is on: the result view is prepared,
    // the results cleared, the drawers set up and a pass run; true then.
    bool RestartWhileOn();
    // The missing drawers (trace, cycle line and label), reversed with the
    // image when b_follow_vrev is set, else never.
    void CreateMissingDrawers(bool b_follow_vrev, const char* sz_source);
    // The image to read n_count trace samples from into the arrays; none
    // (and the assertion "count > 0" when the count is below 1 or an array
    // is missing) when they cannot be read.
    UMeasImgInterface* TraceSource(int n_count, std::initializer_list<const int16_t*> arrays, const char* sz_source);
    // xs[i] := n_first_x + i.
    static void FillTraceXs(int16_t* p_xs, int n_first_x, int n_count);
    // Both envelopes between two image cycle indexes, negatives -1.
    void ReadEnvelopes(UMeasImgInterface* p_img, int n_first, int n_last, int n_mode, int16_t* p_xs, int n_count,
                       int16_t* p_max, int16_t* p_mean);
    // The trace cache: count, first x and a copy of the max trace.
    void KeepMaxTrace(const int16_t* p_xs, const int16_t* p_max, int n_count);
    // When the drawn traces are the cached ones the results go out again
    // and the answer is false; otherwise the cache takes them, true.
    bool KeepChangedMaxTrace(const int16_t* p_xs, const int16_t* p_max, int n_count);
    // The automatic-calculation operation emptied of its results; none
    // (reported) without parameters or the operation.
    UMeasOpDef* ClearedAutoCalcOp(const UPWAutoTraceParameterData* p_param, const char* sz_source);
    // Appends one result of an item to the operation; reported and left
    // out when the item has no definition.
    static void InsertAutoCalcResult(UMeasOpDef* p_op, int32_t n_id, int32_t n_kind, bool b_shown, bool b_report,
                                     const char* sz_source);

private:
    bool IsReadyToStartAutoCalc();
    // The envelopes over the cycles (negatives become -1); false without
    // cycles.
    bool ReadTraces(int16_t* p_xs, int16_t* p_max, int16_t* p_mean);
    // The start of a read over the cycles into the arrays: the count, the x
    // array (from the first cycle's start) and the first cycle's start
    // index and trace area, the last cycle's end index; the image to ask,
    // none as TraceSource gives none.
    UMeasImgInterface* StartCycleTraceRead(int16_t* p_xs, std::initializer_list<const int16_t*> arrays, int& n_count,
                                           int& n_first, int& n_last, int& n_mode);
    // The image side's cycles: the cycle count and loop number taken, the
    // records copied (at most the image side's five); false without any.
    bool FetchPeakPairs(std::vector<UMeasImgDef::DPeakPair>& vec_pairs);
    bool IsViewImageActive() const;
    bool IsOnOrKeen() const { return m_bAutoCalcOn || m_bKeenVTIOn; }
    URect MainImageRect();
    void Rebuild();
    void DrawForCurrentTrace();
    void TeardownDrawing();
    void EndEdit(bool b_release_mouse);
    void CreateTraceDrawer(int n_index, bool b_vrev, int n_level, const URect& r);
    void HandlePersistShapeQuery(UMessage* p_msg);

    std::vector<float> m_vecScaleList;
    int32_t m_nTickSum = 0;
    int32_t m_nCycleCount = 1;
    int32_t m_nIndex = -1;
    bool m_bAutoCalcOn = false;
    bool m_bKeenVTIOn = false;
    bool m_bForcedRefresh = false;
    bool m_bReady = true;
    bool m_bFrozen = false;
    bool m_bEditable = false;
    bool m_bRelayout = false;
    int32_t m_nLoopNum = 1;
    bool m_bEditing = false;
    int16_t m_nLastMouseX = 0;
    int16_t m_nLastMouseY = 0;
    // The columns of the cycle lines (first start, then each cycle's end),
    // MAX_AXIS_NUM entries, -1 for a line not shown.
    std::vector<int32_t> m_vecAxisX;
    std::vector<UPoint> m_vecTracePoints;
    std::vector<UMeasImgDef::DPeakPair> m_vecPeakPairs;
    UPWAutoTraceParameterData* m_pParam;
    std::vector<UAutoCalcDataItemDef> m_vecItems;
    UMeasView* m_pView;
    UMouseResApplicant* m_pMouseApplicant = nullptr;
    UGUID m_imgId;
    UPoint m_ptPointMode;
    bool m_bTraceDrawn = false;
    int32_t m_nLastTraceLength = 0;
    int16_t m_nLastFirstX = 0;
    std::vector<int16_t> m_vecLastMaxTrace;

    // The drawing objects (index 0 max trace, 1 mean trace, 2 marks, 3 + k
    // cycle line k), owned.
    UAutoCalcPWMarkHandler* m_pMaxHandler = nullptr;
    UInGroupPtn* m_pMaxCanvas = nullptr; // the handler's
    UAutoCalcPWMarkHandler* m_pMeanHandler = nullptr;
    UAutoCalcPWMarkHandler* m_pLabelHandler = nullptr;
    UAutoCalcPWMarkDrawer* m_pMaxDrawer = nullptr;
    UAutoCalcPWMarkDrawer* m_pMeanDrawer = nullptr;
    UPWAutoLabelDrawer* m_pLabelDrawer = nullptr;
    std::unique_ptr<UPWAutoDataReader> m_pMaxReader;
    std::unique_ptr<UPWAutoDataReader> m_pMeanReader;
    std::array<UAutoCalcPWMarkHandler*, MAX_AXIS_NUM> m_aAxisHandler{};
    std::array<UAutoCalcPWMarkDrawer*, MAX_AXIS_NUM> m_aAxisDrawer{};
    std::array<std::unique_ptr<UPWAutoDataReader>, MAX_AXIS_NUM> m_aAxisReader;
    // The edit strategies: max, mean, left, middle, right line.
    std::array<UAutoCalcModifiedStrategy*, 5> m_aStrategy{};
    UAutoCalcModifiedStrategy* m_pStrategy = nullptr;
    std::unique_ptr<UCursorInternalStrategy> m_pCursor;
    int m_nCursorType = 0;

    friend class UMaxTraceModifiedStrategy;
    friend class UMeanTraceModifiedStrategy;
    friend class ULeftLineModifiedStrategy;
    friend class UMiddleLineModifiedStrategy;
    friend class URightLineModifiedStrategy;
    friend class URulerKeenVTI;
    // Lets tests set the edited index and the switches directly.
    friend class URulerAutoCalcTestAccess;
};
