#pragma once

// The base of every measurement tool placed on a measurement view. A ruler
// is a framework object whose parent is its view and the event handler of
// its drawers: the drawers draw, hit-test and edit the shapes, the ruler
// adds the measurement meaning. It feeds input to its current drawer,
// decides when the drawing starts, finishes, is cancelled or stepped back,
// hands the drawer's geometry to its result calculator and keeps the port
// through which it reaches its graphic.
//
// Life cycle: temporary (constructed, not started) -> measuring (first
// point fixed) -> finished; a finished ruler may be re-activated for
// editing, and any ruler may be suspended. The ruler owns its port, its
// calculator, its shape records and its help text; the drawers belong to
// the subclass that made them. Broken preconditions are reported through
// UException::Assert and processing goes on; nothing here throws.

#include "GaugeworkExport.h"
#include "IOutlinerEventHandler.h"
#include "UBasicControllerInterface.h"
#include "UGUID.h"
#include "UMeasCoordinateConvertor.h"
#include "UObject.h"
#include "UPoint.h"
#include "URect.h"
#include "URulerInfo.h"
#include "URulerUIProxy.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class DrawerShapeInfo;
class UDrawerObserver;
class UGraphObject;
struct UMessage;
class UOutliner;
class URulerAdditionalInfoCmd;
class URulerCmd;
class URulerResultCalculator;
class UShapePersistObject;
struct UGestureInfo;

// Where loaded shapes come from: 0 stored data (results are output),
// anything else a reload of the ruler's own geometry.
enum LoadFrom_What : int32_t
{
    LOAD_FROM_STORED = 0,
    LOAD_FROM_RELOAD = 1,
};

// What shapes are saved for: 0 a frame record (frames and image
// information are filled in), 1 a copy of the ruler's own point
// information.
enum SaveFor_What : int32_t
{
    SAVE_FOR_RECORD = 0,
    SAVE_FOR_COPY = 1,
};

// What changed in the image before the ruler's geometry is adjusted.
enum _ChangedParam_Type : int32_t
{
    CHANGED_MOVE = 0,
    CHANGED_MOVE_BY_TIME_STAMP = 1,
    CHANGED_VERTICAL_FLIP = 2,
    CHANGED_HORIZONTAL_FLIP = 3,
    CHANGED_RELOCATE = 4,
    CHANGED_SIZE = 5,
};

// The cursor strategy a ruler's drawer asks for; -1 none.
enum ENUMCURSORSTRATEGYTYPE : int32_t
{
    CURSOR_STRATEGY_NONE = -1,
};

class GAUGEWORK_EXPORT URuler : public UObject, public IOutlinerEventHandler
{
public:
    // Child requests to the view.
    static constexpr int s_nReqMeasRegion = 27056;
    static constexpr int s_nReqDistanceScale = 27057;
    static constexpr int s_nReqVelocityScale = 27059;
    static constexpr int s_nReqBaseLine = 27060;
    static constexpr int s_nReqFrameBinding = 27061;
    static constexpr int s_nReqViewType = 27069;
    static constexpr int s_nReqVRevert = 27073;
    static constexpr int s_nReqImageId = 27077;
    static constexpr int s_nReqStartDepth = 27082;
    static constexpr int s_nReqViewTop = 27083;
    static constexpr int s_nReqShowShadow = 27084;
    static constexpr int s_nReqPlaceShadow = 27085;
    static constexpr int s_nReqFollowsImage = 27087;
    static constexpr int s_nReqShowOnFrame = 27088;
    static constexpr int s_nReqActivate = 26166;
    static constexpr int s_nReqShadowActivate = 26168;
    static constexpr int s_nReqRulerDone = 26249;
    static constexpr int s_nReqFinishedNotEdit = 26313;
    static constexpr int s_nReqResCaptured = 26539;
    static constexpr int s_nReqResReleased = 26540;
    static constexpr int s_nReqValidRegion = 26541;
    static constexpr int s_nReqFinishedClickable = 26546;
    static constexpr int s_nReqForward = 26604;

    // Child requests the ruler answers for its graphic's children.
    static constexpr int s_nReqCanEdit = 26547;
    static constexpr int s_nReqRulerColor = 26548;
    static constexpr int s_nReqReActivateAt = 26590;
    static constexpr int s_nReqSideLine = 26605;

    // The measurement layer and its messages.
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nLayerEditMode = 26508;
    static constexpr int s_nLayerPtnTransparent = 26509;
    static constexpr int s_nLayerViewType = 26174;
    static constexpr int s_nLayerAutoEFInvalid = 26195;
    static constexpr int s_nLayerImageFrozen = 26247;
    static constexpr int s_nLayerDeleteShadow = 26248;
    static constexpr int s_nFinishQueryId = 2485;
    static constexpr int s_nFinishQuery = 26123;
    static constexpr int s_nSoftkeysId = 2474;
    static constexpr int s_nSoftkeysUpdate = 26191;
    static constexpr int s_nMouseResManagerId = 0x100100A;
    static constexpr int s_nMouseMoveAgain = 0x1001034;

    // Published.
    static constexpr int s_nPubRulerConstructed = 5419;
    static constexpr int s_nPubRulerFinished = 5420;
    static constexpr int s_nPubStoredOutput = 5376;

    // Input messages.
    static constexpr int s_nMsgChangeKey = 0x8000;
    static constexpr int s_nMsgAnchorChange = 0x1000050;
    static constexpr int s_nMsgEncoder = 0x100100D;
    static constexpr int s_nMsgRotate = 0x10000C6;
    static constexpr int s_nMsgPwScope = 5385;

    // The view kinds (MEAS_VIEW_TYPE) the ruler tells apart.
    static constexpr int s_nViewB = 0;
    static constexpr int s_nViewM = 1;
    static constexpr int s_nViewC = 2;
    static constexpr int s_nViewD = 3;
    static constexpr int s_nViewWide = 4;
    static constexpr int s_nViewVolume = 5;
    static constexpr int s_nViewTVI = 6;
    static constexpr int s_nViewEI = 7;
    static constexpr int s_nViewAnatomyM = 8;
    static constexpr int s_nViewECG = 9;
    static constexpr int s_nViewLast = 10;

    // The point GetStartPos and GetEndPos answer unless a ruler knows better.
    static constexpr int16_t s_nDefaultPosX = 480;
    static constexpr int16_t s_nDefaultPosY = 300;

    // The port must not be null; the ruler owns it from now on.
    URuler(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URuler() override;

    // --- the framework object ---------------------------------------------
    void HandleMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnResCapturedBy(UObject* p_applicant, const UString& resource) override;
    void OnResReleasedBy(UObject* p_applicant, const UString& resource) override;

    // --- the ruler's own operations, in slot order ----------------------------
    virtual void* GetGuiElement(int n_index, void* p_arg);
    virtual void* SetGuiElement(int n_index, void* p_element);
    virtual bool CaptureMouse();
    virtual void ReleaseMouseRes();
    virtual void DeleteRulerData(int n_what);
    virtual void UpdateRuler(int16_t n_what);
    virtual void ChangeColor(uint32_t n_rgb);
    virtual void ChangeColor(RULER_COLOR_TYPE e_type);
    virtual void ChangeSize(const URect& rect);
    virtual void MouseMove(UMessage* p_msg);
    virtual void MouseLBDown(UMessage* p_msg);
    virtual void MouseLBUp(UMessage* p_msg);
    virtual void MouseLBDoubleClick(UMessage* p_msg);
    virtual void MouseRBDown(UMessage* p_msg);
    virtual void MouseRBUp(UMessage* p_msg);
    virtual void MouseRBDoubleClick(UMessage* p_msg);
    virtual bool CanProcessMsgWhenFinished();
    virtual void ExeCommand();
    virtual void ChangeEditMode(bool b_edit);
    virtual void OnMouseIn(UMessage* p_msg);
    virtual void OnMouseOut();
    virtual void Suspend();
    virtual void Resume();
    virtual void OnRulerBack(UMessage* p_msg);
    virtual void OnChange(UMessage* p_msg);
    virtual void SetMeasure();
    virtual void SimulateOnMouseLBDown(int x, int y);
    virtual UPoint GetStartPos();
    virtual UPoint GetEndPos();
    virtual void ResetShapeNumber(int n_number);
    virtual void ResetLabelName();
    virtual bool IsTemp() const;
    virtual bool IsFinishing();
    virtual void Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value);
    virtual void CreateObjs(const UShapePersistObject** pp_objects, int n_count);
    virtual void Save(UShapePersistObject** pp_out, int& n_count, SaveFor_What e_for);
    virtual void ReActive(int x, int y);
    virtual void BindImage();
    virtual void UnbindImage();
    virtual void MoveBy(int dx, int dy);
    virtual void MoveByTimeStamp(const UGUID& img);
    virtual void VRevert(int n_axis);
    virtual void HRevert(int n_axis);
    virtual void Relocate(int n_value);
    virtual void OnRulerVisible(bool b_visible, bool b_check_region);
    virtual bool IsInImgValidRegion();
    virtual bool IsOutputResultAtFirstState();
    virtual ENUMCURSORSTRATEGYTYPE CreateCursorStrategyType();
    virtual bool IsInRect(const URect& rect);
    virtual bool IsInMeasRegion(int16_t x, int16_t y);
    virtual void Shell(bool b_show, float f_thickness, bool b_second);
    virtual void Shadow(URuler* p_source, UPoint offset);
    virtual void RealTimeShadow(URuler* p_source, UPoint offset, bool b_output);
    virtual bool HasShadowRuler();
    virtual int GetShadowLabel();
    virtual UOutliner* GetOutliner(int n_index);
    virtual bool IsKeenPFMeasRuler();
    virtual void PrepareRulerEdit(bool b_edit);
    virtual bool CanProcessGesture(UGestureInfo* p_gesture);
    virtual void ProcessGesture(UMessage* p_msg);
    virtual void CalculateResult();
    virtual void FinishResult();
    virtual bool IsResultInstant();
    virtual void InitShapeValue();
    virtual void OutputResult();
    // The caller deletes what it gets (may stay null).
    virtual void SupplyInfoForInit(DrawerShapeInfo*& p_info);
    virtual void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count);
    virtual bool TempNeedUpdated();
    // One-shot: answers the flag and puts it back to its default.
    virtual bool IsCursorAutoReposit();
    virtual void CollectMeasCase();
    virtual void HandleFirstPointMove(UPoint point);
    virtual void HandleFirstPointFixed();
    virtual void SetRulerFinishColor();
    virtual bool IsFinishingInPW();
    virtual void SetToLastState();
    virtual void SetConcernedParamInDrawer(_ChangedParam_Type e_change);
    virtual void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd);
    // True when the message was taken; the framework default runs otherwise.
    virtual bool OnAsynMessage(UMessage* p_msg);
    virtual void RealTimeShell();
    virtual void OnRotate(int16_t n_direction, int16_t n_amount);
    virtual void OutputShadow(bool b_started);
    virtual void ParseCommand(URulerCmd* p_cmd);

    // --- the drawers' events ----------------------------------------------------
    bool IsRulerCanChangeAnchor() override { return m_bCanChangeAnchor; }
    void OnShapeUpdated(UOutliner* p_drawer) override;
    void OnRefreshAutoTraceResult(UOutliner* p_drawer) override;
    void OnHelpInfoUpdated(const char* sz_help) override;
    void OnTrackBallInfoUpdated(int n_kind, const char* sz_text) override;
    void SendMouseMoveMessage() override;
    const char* OnQueryName() override;
    void SetCursorPos(int x, int y) override;
    void SetAutoReposit(bool b_auto) override { m_bAutoReposit = b_auto; }
    void AutoEFUpdateSoftkeys() override;
    void AutoEFInvalid() override;
    void GetViewType(long long* p_view_type) override;
    uint32_t GetActiveRulerColor() override;
    void OnShapeUpdatedTempResult(UOutliner* p_drawer) override;
    void RequestViewMouseOut() override;

    // --- state ------------------------------------------------------------------
    // Re-targets a temporary ruler to its controller's current item; false
    // (and nothing changed) for a started ruler.
    bool ResetRulerInfo();
    void SetStateType(UBasicControllerInterface::StateType e_state);
    bool IsFinished() const { return m_bFinished; }
    bool IsStarted() const { return m_bStarted; }
    bool IsSelected() const { return m_bSelected; }
    bool IsSuspend() const { return m_bSuspended; }
    bool IsReActived() const { return m_bReActived; }
    const URulerInfo& GetRulerInfo() const { return m_info; }
    int32_t GetLabel() const { return m_info.m_nRulerId; }
    RULER_TYPE GetRulerType() const { return m_info.m_eRulerType; }
    int16_t GetShapeNumber() const { return m_nShapeNumber; }
    const std::string& GetHelpInfo() const { return m_strHelpInfo; }
    bool CheckResultType(int32_t n_meaning) const { return m_info.CheckResultType(n_meaning); }
    int32_t GetMeasOpId();
    int32_t GetGroupId();
    URect GetMeasRegion();

    // --- the controller ------------------------------------------------------------
    void ApplyChannel();
    void SetRemainSerialResult(bool b_remain);
    void PreDeleted();
    // The placing command for the view's image, or null; the caller owns it.
    URulerCmd* QueryCommand();
    void CheckToApplyUserDefindSetting();

    // --- simulated input and the cursor --------------------------------------------
    void SimulateMouseRBDown(UMessage* p_msg);
    void SimulateOnMouseMove(int x, int y);
    void SimulateOnMouseMove(const UPoint& point) { SimulateOnMouseMove(point.GetX(), point.GetY()); }
    void SimulateOnMouseLBDown(const UPoint& point) { SimulateOnMouseLBDown(point.GetX(), point.GetY()); }
    void SetStartPos(int x, int y) { SetCursorPos(x, y); }
    void SetStartPos(const UPoint& point) { SetCursorPos(point.GetX(), point.GetY()); }
    void OnRulerStartPreprocess();
    void SetCalcOutputResultOnFinish(bool b_output) { m_bOutputOnFinish = b_output; }
    void SetIsCopying(bool b_copying) { m_bCopying = b_copying; }
    bool IsCopying() const { return m_bCopying; }
    void SetDrawerPenLineWidth(float f_width);

    // --- the port -------------------------------------------------------------------
    // Replaces the port (the old one is not deleted) and gives the new one
    // its back pointer.
    void SetRulerUIProxy(URulerUIProxy* p_port);
    URulerUIProxy* GetUIProxy() const { return m_pUIProxy; }
    // An observer of the kind (the library's 0 or 1) that shows a drawer's
    // shape on a piece of its own of the canvas; null without the library's
    // factory or a canvas.
    static UDrawerObserver* NewCanvasObserver(int n_type, UGraphObject* p_canvas);
    // The port tells its ruler that it is going away.
    void ForgetUIProxy() { m_pUIProxy = nullptr; }
    // Deletes the calculator it had and points the new one at this ruler's
    // information.
    void SetRulerCauculator(URulerResultCalculator* p_calculator);
    URulerResultCalculator* GetRulerCalculator() const { return m_pCalculator; }
    UPoint GetCursorPosi();
    UPoint GetCursorLastPosi();
    void SetCursorLastPosi(const UPoint& point);
    UPoint GetRulerPosi();
    int16_t GetWidth();
    int16_t GetHeight();
    URect GetBoundRect();
    void SetMouseTransparent(bool b_transparent);
    void SetAllInGroupPtnMouseTransparent(bool b_transparent);
    void SetCanBeVisible(bool b_can);
    bool IsVisible();
    void Hide();
    void Show();
    void SetCanvasTransparent(bool b_transparent);
    void Freeze();
    void Unfreeze();
    void SetForbiddenSideLine(bool b_forbidden);
    void ResetUIProxyParent(UObject* p_parent);
    ResUsingStatus GetCapturingResStatus();

    // --- flags ----------------------------------------------------------------------
    void setCanbeEdit(bool b_can) { m_bCanBeEdited = b_can; }
    bool IsRulerCanbeEdit() const { return m_bCanBeEdited; }
    void setCanChangeAnchor(bool b_can) { m_bCanChangeAnchor = b_can; }
    void SetShowShell(bool b_show) { m_bShowShell = b_show; }
    bool IsShowShell() const { return m_bShowShell; }
    void SetShellThickness(float f_thickness) { m_fShellThickness = f_thickness; }
    float GetShellThickness() const { return m_fShellThickness; }
    void SetShadowRuler(bool b_shadow) { m_bIsShadowRuler = b_shadow; }
    // A shadow ruler takes its own label once it is made.
    void SetRulerLabel(int32_t n_label) { m_info.m_nRulerId = n_label; }
    // The layer marks shadow rulers started (no longer temporary) and
    // finished or not, as their source is.
    void MarkStartedByLayer(bool b_finished)
    {
        m_bStarted = true;
        m_bFinished = b_finished;
    }
    bool IsShadowRuler() const { return m_bIsShadowRuler; }
    void SetDefaultAutoReposit(bool b_auto) { m_bDefaultAutoReposit = b_auto; }

    // --- geometry -------------------------------------------------------------------
    // Once per ruler: makes the ruler's own records and marks them bound.
    void CreatePersistObjs(const UShapePersistObject** pp_objects, int n_count);
    // Copies the point information the view type keeps (time lists on the
    // time-based views, geometry on the spatial ones) from source to
    // destination for each pair present.
    void CopyPointInfoFromDataList(UShapePersistObject** pp_dest, const UShapePersistObject* const* pp_source,
                                   int n_count);
    // The current frame of the ruler's image.
    int QueryCurrentFrameNo(int* p_unused = nullptr);
    bool IsSupportImgFollow(bool b_check_geometry);
    bool IsNeedImgFollow();
    bool IsHipRuler() const;
    void DoImgFollow();
    int CalcReverseAngle(int n_mode, int n_angle);
    UShapePersistObject** GetPersistObjects() const { return m_pPersistObjects; }
    int GetPersistObjectCount() const { return m_nPersistObjectCount; }
    bool IsPersistObjectsBound() const { return m_bPersistObjectsBound; }

    // --- shadow rulers ----------------------------------------------------------------
    // A positive label is appended; 0 or a negative one clears the list.
    void SetShadowLabel(int n_label);
    void ClearShadowLabel() { m_vecShadowLabels.clear(); }
    const std::vector<int>& GetShadowLabelList() const { return m_vecShadowLabels; }
    // Has the layer delete the shadow rulers now.
    void RemoveShadowRuler(bool b_flag);

    // --- the Zuvavir and ECG regions -------------------------------------------------------
    bool IsInValidPWImageRegion(const UPoint& point);
    bool IsInValidECGImageRegion(const UPoint& point);
    void HandleFirstPointMoveInPW(const UPoint& point);
    void HandleFirstPointMoveInECG(const UPoint& point);
    ENUMCURSORSTRATEGYTYPE GetCursorStrategyType();
    ENUMCURSORSTRATEGYTYPE GetCursorStrategyTypeECG();
    bool IsFinishingInECG();
    void UpdateInValidHelpInfo(int n_view_type);

    // --- construction steps of the concrete rulers -------------------------------------------
    // Gives the drawer its cursor mark: the ruler's number (or the
    // controller's current one) modulo 8 for an unnamed ruler, shape 1 for
    // a named one, in the preset's size.
    static void ApplyCursorShapeMng(UOutliner* p_drawer, const URulerInfo& info);
    // The preset cursor size (0 without a preset accessor), and the size of
    // the drawers' cursor shapes for it: 0 gives 2, 1 gives 1, others 0.
    static int PresetCursorSize();
    static int CursorShapeSize(int n_preset_size);
    // The dotted pen of distance rulers; a view without a length scale is
    // reported.
    static void ApplyDistancePenStyle(URuler* p_ruler, UOutliner* p_drawer);

protected:
    // Called by the drawer-owning subclasses on their drawers' events.
    void FinishMeasure();
    void CancelMeasure();
    // Steps the drawer back, unless this is a re-activated hip or joint
    // ruler, whose drawer keeps its state.
    void OnMouseRBDown(int16_t x, int16_t y);
    // Moves the cursor next to where it is after a simulated click.
    void RePositCursor();
    void CaptureRes();
    void ReleaseRes();

    // The view's answers.
    int GetViewTypeOfView();
    // The view's image, and through pp_second its second image when it has
    // one; null without.
    const UGUID* GetViewImage(const UGUID** pp_second = nullptr);
    // The image parameters the view gives for its type; b_for_save also
    // fills them on the anatomical M view.
    void FillImagePara(int n_view_type, UMeasCoordinateConvertor::ImagePara& para, bool b_for_save);
    long long ParentRequest(int n_message, short n_wparam, long long n_lparam);
    long long LayerEditMode();
    // Tells the view whether its finished rulers stay clickable, by the
    // layer's edit mode.
    void SendFinishedClickable();

    // Frozen-image guard of the rulers that measure only frozen images:
    // true when the view reports a frozen image; otherwise the warning box
    // is shown.
    bool CheckImageFrozen();
    // A click refused, and marked handled, when one of the result meanings
    // needs a frozen image and the image is live (the warning shown).
    bool RefuseLiveImage(std::initializer_list<int32_t> meanings, UMessage* p_msg);
    static void ShowFreezeWarning();

    // The result cycle's steps.
    void ClearCalcResult();
    void SetCalcTempResult(bool b_temp);
    void RunResultCycle(bool b_finish);
    // Output shadow unless this is a shadow ruler.
    void OutputShadowUnlessShadow();
    void PublishRulerMessage(int n_message);

    // Deletes every own record and the array.
    void FreePersistObjects();
    // Makes the array of n empty entries (the old ones are freed).
    void AllocPersistObjects(int n_count);
    // False for no records, and (with a report) for a count or set of
    // records that cannot be read: a negative count, more than the slots a
    // frame record holds, or a count beyond the records present.
    // b_gaps_allowed: the ruler's own records, whose entries may be empty.
    static bool CheckRecords(const UShapePersistObject* const* pp_objects, int n_count, bool b_gaps_allowed);
    void PrepareCalculatorParam();

    // The settings and shell steps the shell-drawing rulers share.
    // A named command: the quality-assurance settings it carries are
    // applied, any other name is passed over; true then (nothing is to be
    // placed). False for an unnamed (placing) command.
    bool ApplyNamedCommand(URulerCmd* p_cmd);
    // The shell thickness ("shell_thickness_value") and whether the shell
    // can be selected ("shell_can_be_selected") of a settings command.
    void ApplyShellThicknessSettings(const URulerAdditionalInfoCmd& cmd);
    // The line settings of a settings command, in this order: the colour
    // ("ruler_color", on the drawer and as the port's inactive colour), the
    // pen width ("ruler_line_width"), the re-activation mode
    // ("re_activation_mode") and whether the results go out on finishing
    // ("calc_output_result_on_finish").
    void ApplyLineSettings(const URulerAdditionalInfoCmd& cmd, UOutliner* p_drawer);
    // Attaches an observer of the kind on the port's shell graph to the
    // drawer; nothing without a factory, port or drawer.
    void AttachShellObserver(UOutliner* p_drawer, int n_type);

    UOutliner* m_pOutliner = nullptr;
    URulerInfo m_info;
    int16_t m_nShapeNumber = 0;
    bool m_bDefaultAutoReposit = true;
    bool m_bAutoReposit = true;
    bool m_bFinished = false;
    bool m_bStarted = false;
    std::string m_strHelpInfo;
    bool m_bCursorInValidRegion = true;
    UShapePersistObject** m_pPersistObjects = nullptr;
    int m_nPersistObjectCount = 0;
    // Entries the array was made with; the count may be smaller.
    int m_nPersistObjectSlots = 0;
    bool m_bPersistObjectsBound = false;
    bool m_bReActived = false;
    bool m_bCanBeEdited = true;
    bool m_bCanChangeAnchor = false;
    URulerUIProxy* m_pUIProxy = nullptr;
    URulerResultCalculator* m_pCalculator = nullptr;
    bool m_bShowShell = false;
    float m_fShellThickness = 0.0F;
    bool m_bSuspended = false;
    bool m_bSelected = true;
    bool m_bIsShadowRuler = false;
    std::vector<int> m_vecShadowLabels;
    bool m_bSuppressOutput = false;
    bool m_bOutputOnFinish = false;
    bool m_bCopying = false;

private:
    UBasicControllerInterface* Controller() const { return m_info.m_pOwner; }
    // Calls f with the port; nothing once the port is gone.
    template <typename F> void WithPort(F&& f)
    {
        if (m_pUIProxy != nullptr)
            f(*m_pUIProxy);
    }
    // The common start of a move or flip of the stored shape: parameters
    // fetched again and the subclass told; false when there is no drawer
    // or no first record to change.
    bool PrepareStoredShapeChange(_ChangedParam_Type e_change);
    bool IsInValidRegionOf(bool b_ecg, const UPoint& point);
    void HandleFirstPointMoveInRegion(bool b_ecg, const UPoint& point);
};
