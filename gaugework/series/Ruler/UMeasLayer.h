#pragma once

// The measurement layer (object 2469): the hub every measurement on an
// image passes through. It keeps one measurement view per displayed image
// and the two composite views, takes the mouse and the touch-pad while
// measuring, answers the controllers', the manager's and the result
// windows' messages, and fans commands out over its views.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UMeasCodes.h"
#include "UObject.h"
#include "UPoint.h"
#include "URect.h"

#include <cstdint>
#include <vector>

struct UChildMessage;
struct UMessage;
class UChannelMng;
class UFrmRulerData;
class UKeenBreastMassWindow;
class UKeenThyroidMassRadarWindow;
class UMeasImgInterface;
class UMeasLayerUIProxy;
class UMeasResultView;
class UMeasView;
class UMouseResApplicant;

class UAutoEFAcceptCtrl;
class UAutoEFSliceTypeCtrl;
class UElasShellThickCtrl;
class UHIPWarningCtrl;
class URulerStrain;
struct UContrastShadowParam;
struct UDoShadowParam;
struct UDoShellParam;
struct UDoUpdateParam;
class UKeenBreastMassWindow;
class UKeenThyroidMassRadarWindow;
class UResultView;
class URuler;
class UUpdateAutoEFCurveTimer;
class URulerInfo;
class UTouchPadClickResApplicant;
class UTouchPadPanResApplicant;

class GAUGEWORK_EXPORT UMeasLayer : public UObject
{
public:
    static constexpr int WIN_NUM = 48;
    static constexpr int s_nLayerId = 2469;

    UMeasLayer(UObject* p_parent, int n_id);
    ~UMeasLayer() override;
    UMeasLayer(const UMeasLayer&) = delete;
    UMeasLayer& operator=(const UMeasLayer&) = delete;

    void PopToTop() override;
    void PushToBottom() override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    virtual bool PreprocessMessage(UMessage* p_msg);
    virtual void PrepareResultView();
    virtual bool CanProcessGesture(UMessage* p_msg);

    // A null port is ignored.
    void SetUIProxy(UMeasLayerUIProxy* p_port);
    UMeasLayerUIProxy* GetUIProxy() const { return m_pUIProxy; }
    // The port is going away; the layer does not own it.
    void ForgetUIProxy() { m_pUIProxy = nullptr; }
    UResultView* GetResultView() const { return m_pResultView; }
    void LoadResultView() { PrepareResultView(); }
    void ReAllocateMouse();

    // --- measuring ---------------------------------------------------------------
    void EnterMeasure();
    void ExitMeasure();
    void PrepareRes();
    void ReleaseRes();
    int GetMeasureState() const { return m_nMeasureState; }
    bool IsRulerEditing() const { return m_bRulerEdit; }

    // --- the windows of the automatic breast and thyroid analyses ----------------
    // Replaces a breast mass window by a new one under the touch-panel
    // parent, shows it and publishes 5365.
    void OnKeenBreastEnter();
    void OnKeenBreastExit();
    // Replaces a thyroid radar window by a new one, shows it and publishes
    // 5365.
    void OnKeenThyroidEnter();
    void OnKeenThyroidExit();
    // The touch-panel parent the breast mass window is made with (not
    // owned).
    void SetKeenBreastAnalysisTouchPadParent(UObject* p_parent) { m_pKeenBreastAnalysisTouchPadParent = p_parent; }
    UKeenBreastMassWindow* GetKeenBreastMassWindow() const { return m_pKeenBreastMassWindow; }
    UKeenThyroidMassRadarWindow* GetKeenThyroidRadarWindow() const { return m_pKeenThyroidRadarWindow; }

    // --- views -------------------------------------------------------------------
    UMeasView* GetActiveView();
    UMeasView* GetPWActiveView();
    UMeasView* GetNewParent(URuler* p_ruler);
    UMeasView* FindMatchedMeasView(const UGUID& img);
    int GetMatchedMeasViewIndex(const UGUID& img);
    bool HasMeasView();
    bool HasImgView();
    bool IsSingleBView();
    // The velocity range of the first colour view; false without one.
    bool GetVelScope(float* p_range);
    UMeasView* GetViewByRulerId(int n_label);
    int OnMsgAskImgTypes();
    bool OnQueryImageIsFrozen();
    void ResetRulersParent();
    // The breast and thyroid contour tool: on the first view whose image
    // is active (else the first slot's), after every view dropped the
    // ruler it was placing.
    void CreateSBAutoRuler(bool b_breast, bool b_thyroid, bool b_review, bool b_option);
    void ReleaseSBRuler();

    // --- the view set: one view per measurable image -----------------------------
    void PrepareMeasView(bool b_force);
    // True when a view was created.
    bool UpdateMeasView(bool b_force);
    UMeasView* CreateMeasView(const UGUID& img);
    MEAS_VIEW_TYPE GetMeasViewType(const UGUID& img);
    void SetMeasViewPara(UMeasView* p_view, const UGUID& img);
    bool IsViewTypeMatched(UMeasView* p_view, const UGUID& img);
    bool IsSameSize(UMeasView* p_view, const UGUID& img);
    void AddNewMeasView(UMeasView* p_meas_view);
    void SortMeasView();
    void AdjustMeasView();
    bool NeedMergeMeasView(const std::vector<UGUID>& images);
    bool IsNeedMergeMeasViewForAutoEF(const std::vector<UGUID>& images);
    void MergeMeasView();
    void SetMergedViewParam();
    UMeasView* GetRefViewforMergedView();
    bool IsMergeMeasViewHasSameSize();
    bool GetMeasViewOrder(int& n_left, int& n_right);
    // The slots of the views of the type, in slot order (room for 48).
    int GetAssignedTypeViewIndex(MEAS_VIEW_TYPE e_type, int* p_out);
    bool NeedCreateAnatomyMMeasView(const std::vector<UGUID>& images);
    void CreateAnatomyMMeasView();
    void SetAnatomyMViewParam();
    UMeasView* GetRefViewforAnatomyMView();
    bool GetAnatomyMViewOrder(int& n_top, int& n_second, int& n_third);
    std::vector<UGUID> GetBViewsGUID();
    // Message 26174: lParam points to two GUID pointers that receive the
    // first and (with exactly two) the second B view's image; the answer is
    // the number of B views.
    long long OnAskBViews(UGUID** pp_out);
    UMeasView* GetMergedView() const { return m_pMergedView; }
    UMeasView* GetAnatomyMView() const { return m_pAnatomyMView; }
    bool IsMerged() const { return m_bMerged; }
    UMeasView* GetViewInSlot(int n_slot) const { return n_slot >= 0 && n_slot < WIN_NUM ? m_apMeasView[n_slot] : nullptr; }

    // --- rulers ------------------------------------------------------------------
    bool CreateRuler(URulerInfo* p_info);
    UMeasView* SelectPropViewForMeas(URulerInfo* p_info, bool b_unused);
    void SetCursorInView(UMeasView* p_view, URulerInfo* p_info);
    void SetCursorPos(RULER_TYPE e_type);
    void ResetCursorPos(RULER_TYPE e_type);
    bool CanStartRuler(RULER_TYPE e_type);
    UMeasView* GetViewContainPoint(const UPoint& point);
    UMeasView* GetMatchedECGView(URulerInfo* p_info);
    bool HasActiveRuler();
    bool HasDoingRuler();
    bool ClearActiveRuler();
    void ResetActiveRuler();
    void ReActiveRuler(int n_label);
    bool OnCmdBack(UMessage* p_msg);
    void OnRulerChange(UMessage* p_msg);
    // The labelled ruler's shapes onto the ruler being placed (of the same
    // type), at the point when it lies in that ruler's view.
    bool CopyCurRulerFromSpecifyRuler(int n_label, const UPoint& point);
    URuler* OnFindRuler(int n_label);
    void SetMeasViewTransparent(bool b_transparent);
    void SetInGroupPtnTransparent(bool b_transparent);
    void ChangeEditMode(bool b_edit);
    bool HasFLCRuler();
    // The follicle ruler into its edit mode or out of it (message 26512
    // with wParam 0); true when a view found it already in that mode.
    bool ChangeFLCMode(bool b_mode);
    // Message 26623: the active ruler of every slot gets ready to be kept
    // with the frame: a region ruler of the colour pixel percentage counts
    // as finishing, the Keen calculate ruler's drawer takes the frame flag.
    void SetRulerFrmFlag();
    void FinishCurMeas(bool b_finish);
    void DeleteRuler(int n_label, bool b_finished);
    void RemoveAllRuler();
    void OnSaveRuler(UFrmRulerData* p_data);
    URuler* OnRecoverRuler(UFrmRulerData* p_data);
    bool IsRulerAllVisible(int n_label);
    void ChangeAllRulerVisible(bool b_visible);
    void ChangeAllRulerChangeAnchor(bool b_can);
    void ChangeStatus(bool b_restore);
    void SetPanelEncoderState(bool b_encoder) { m_bPanelEncoder = b_encoder; }
    bool GetPanelEncoderState() const { return m_bPanelEncoder; }
    // The result view's operations of messages 26339 and 26303; nothing
    // without a result view.
    void OnCopyResult(UMessage* p_msg);
    void UpdateGraphWindowElastoMap(UMessage* p_msg);
    // Child request 27076: the bound of the view the request names.
    void OnGetImageRegion(UChildMessage* p_request);

    // --- automatic EF, the analysis windows and the warnings --------------------
    // The automatic EF ruler: the merged view's active one, else the first
    // slot's active one, else (b_search_list) the first of the ruler list.
    URuler* FindAutoEFRuler(bool b_search_list);
    // Deletes the slice-type control and makes a new one when asked; the
    // answer is its bound (empty without one).
    URect OnAutoEFCreateSliceButton(bool b_create, bool b_enabled);
    void OnAutoEFCreateAcceptButton(bool b_create);
    void OnAutoEFAccept();
    void OnAutoEFInvalid();
    // The slice type of the first B view's image (0 without a B view),
    // exchanged first when asked.
    int OnAutoEFExChangeSliceType(bool b_change);
    void OnAutoEFSwitchLayout();
    void ReStartRulerAutoEF();
    void OnAutoEFExitCinePlay();
    void OnAutoEFCineLoaded();
    void OnAutoEFReCalcResults();
    // The curve update of the automatic EF ruler.
    void OnAutoEFUpdateCurve(bool b_search_list);
    void UpdateAutoEFCurve(bool b_search_list) { OnAutoEFUpdateCurve(b_search_list); }
    void OnAutoEFUpdateResultViewPos();
    void OnAutoEFUnSupport(const char* sz_text);
    void OnAutoEFDisplayVolumeCurve() { ReStartRulerAutoEF(); }
    // The curve update once, n_delay_ms from now; a new start replaces a
    // pending one.
    void StartAutoEFCurveUpdateTimer(int n_delay_ms);
    UUpdateAutoEFCurveTimer* GetAutoEFCurveTimer() const { return m_pAutoEFCurveTimer; }
    // Message 26662: the outline analysis' prompts and questions.
    long long OnOutlineAnalysis(short n_what, long long n_param);
    // The hip warning label, made on first use; deleted when hidden.
    void OnHIPWarning(bool b_show);
    UHIPWarningCtrl* GetHIPWarningCtrl() const { return m_pHIPWarning; }
    // The process's single slice-type and accept controls (null while
    // there is none); DeleteAutoEFControls removes both.
    static UAutoEFSliceTypeCtrl* GetAutoEFSliceTypeCtrl();
    static UAutoEFAcceptCtrl* GetAutoEFAcceptCtrl();
    static void DeleteAutoEFControls();
    void OnKeenVTIGraph(bool b_show);
    void RefreshKeenVTIGraph();

    // --- shadow rulers and strain coordination ---------------------------------
    // The last ruler of the shared list with the label that is a strain
    // ruler (types 103, 104, 143, 149) or that takes shadows in contrast
    // displays (types 1, 5, 6, 16, 30, 156); none without.
    URuler* GetRelativeStrainRuler(int n_label);
    URuler* GetRelativeShadowRuler(int n_label);
    // The first ruler of the shared list with the label.
    URuler* GetRulerByLabel(int n_label);
    // A shadow in every B, colour and elastography view, other than the
    // source's, whose image is related to the source's; each is appended to
    // the list when one is given. The answer is the last one made.
    URuler* CreateShadowRuler(bool b_visible, const URulerInfo* p_info, std::vector<URuler*>* p_list);
    // Gives a ruler without shadows its shadows, each with a fresh label.
    void GetShadowRuler(URuler* p_ruler);
    void StrainDoShadow(const UDoShadowParam* p_param);
    void OutputShadow(int n_label, bool b_output);
    void ContrastDoShadow(const UContrastShadowParam* p_param);
    void DoShell(const UDoShellParam* p_param);
    void DoStrainShell(const UDoShellParam* p_param);
    void DoUpdate(const UDoUpdateParam* p_param);
    void SetRulerState(const UDoShadowParam* p_param);
    bool NeedUpdateBImgElasResult(int n_label);
    // Shows the shell thickness (millimetres); within 1e-6 of 0 the label goes.
    void OnElasShellDisplayChanged(float f_thickness);
    UElasShellThickCtrl* GetElasShellThickCtrl() const { return m_pShellThickCtrl; }

    // --- image changes the platform tells about (by the image's GUID) -----------
    void OnImageHide(const UGUID& img);
    // Deletes the views of every slot; the merged and anatomical M views stay.
    void OnClearAllView();
    void OnImgActiveChanged(const UGUID& img);
    void OnRealTimeChanged(const UGUID& img);
    void OnImageFrameChanged(const UGUID& img);
    // An automatic EF follows the frame itself; false when none runs.
    bool OnAutoEFFrameChanged(const UGUID& img);
    // A flip or shift of any image invalidates every ruler of the merged
    // view, whether or not the image has a view of its own.
    void OnImageHRevChanged(const UGUID& img);
    void OnImageVRevChanged(const UGUID& img);
    void OnBImgHOffset(const UGUID& img);
    void OnBImgVOffset(const UGUID& img);
    void OnBImgRotation(const UGUID& img);
    // 2-D images.
    // A colour mode of 1 or 3 makes the view a colour view, any other a B
    // view without the rulers that need colour; the manager hears the kind.
    void On2DImgTypeChanged(const UGUID& img);
    void OnBImgColorChanged(const UGUID& img);
    void OnBImgDepthChanged(const UGUID& img);
    void OnBCImgSpeedScopeChanged(const UGUID& img);
    void OnImgDistanceScaleChanged(const UGUID& img);
    // The running measurement ends before the volume view drops its rulers.
    void OnVolumeImgParamChanged(const UGUID& img);
    void OnImageShow(const UGUID& img, bool b_force);
    void OnImageBoundChanged(const UGUID& img);
    void OnAnyImageChanged();
    void OnBImgShapeChanged(const UGUID& img);
    void OnBImgTrapeziumChanged(const UGUID& img);
    bool GetBImgQIMTMeasResult(const UGUID& img, double& d_a, double& d_b, double* p_values, int& n_a, int& n_b,
                               double& d_c);
    // M images; the anatomical M view follows.
    void OnMImgDepthChanged(const UGUID& img);
    void OnMImgTimeScaleChanged(const UGUID& img);
    void OnMImgStartDepthChanged(const UGUID& img);
    // Zuvavir and tissue Zuvavir images.
    void OnDImgTimeScaleChanged(const UGUID& img);
    void OnDImgVelocityScaleChanged(const UGUID& img);
    void OnDImgBaseLinePosChanged(const UGUID& img);
    // The manager leaves measuring first, whatever the new angle.
    void OnDImgCalibrateAngleChanged(const UGUID& img);
    void OnDImgSampleGateChanged(const UGUID& img);
    void OnImgAdjusted(const UGUID& img) { OnDImgSampleGateChanged(img); }
    void OnTVIImgTimeScaleChanged(const UGUID& img);
    void OnTVIImgBaseLinePosChanged(const UGUID& img);
    void OnImgContentChanged(const UGUID& img);

protected:
    // The views' slots, ordered by view kind; the view set fills them.
    UMeasView* m_apMeasView[WIN_NUM] = {};
    UMeasView* m_pMergedView = nullptr;
    UMeasView* m_pAnatomyMView = nullptr;
    bool m_bMerged = false;

private:
    UMeasImgInterface* GetImgInterface();
    // The merged view (only while merged, or whenever present), the
    // anatomical M view and the slots, in that order.
    template <typename Act> void ForEachView(bool b_merged_only_while_merged, Act act);
    bool OnChildRequest(UChildMessage* p_request);
    bool HandleRulerMessage(UMessage* p_msg);
    bool HandleResultViewMessage(UMessage* p_msg);
    bool HandleAutoEFMessage(UMessage* p_msg);
    bool HandleShadowMessage(UMessage* p_msg);
    // The strain rulers to work on for the strain ruler: its shadows, those
    // whose result the B image shows first; b_front: the first one is such.
    std::vector<URulerStrain*> StrainWorkList(URulerStrain* p_strain, bool& b_front);
    bool IsAnyOutlineRuler();
    void RefreshAutoEFFinishedCache();
    // The ruler's controller asks its parent to drop its results.
    static void ResetAutoEFControllerResults(URuler* p_ruler);
    void OnCursorMemory(short n_what);
    UChannelMng* ChannelMng(int n_index);
    void SetBCViewPara(UMeasView* p_view, const UGUID& img);
    void SetMViewPara(UMeasView* p_view, const UGUID& img);
    void SetDViewPara(UMeasView* p_view, const UGUID& img);
    void SetPanorelViewPara(UMeasView* p_view, const UGUID& img);
    void SetVolumeViewPara(UMeasView* p_view, const UGUID& img);
    void SetTVIViewPara(UMeasView* p_view, const UGUID& img);
    void SetECGViewPara(UMeasView* p_view, const UGUID& img);
    void DeleteMergedView();
    void DeleteAnatomyMView();
    // The rectangle the anatomical M view spans over the given M slots.
    URect AnatomyMRect(int n_top, int n_second, int n_third);
    // The left and right B views' rectangle of the merged view.
    URect MergedRect(int n_left, int n_right);
    // The merged or anatomical M view, just made over its rectangle.
    void SetUpCompositeView(UMeasView* p_view);
    // The M image notifications' common steps for the image's view and the
    // anatomical M view.
    template <typename Change> void OnMImgChanged(const UGUID& img, Change change);
    void PopECGViews(bool b_top);
    void RemoveMergedViewRulers();
    // Wipes the merged view, then gives the image's view and the image
    // interface to `set` when the image has a view.
    template <typename Set> void OnGeometryChanged(const UGUID& img, Set set);

    struct ChannelManagers
    {
        UChannelMng* pComm = nullptr;
        UChannelMng* pHistProf = nullptr;
    };

    UResultView* m_pResultView = nullptr;
    UMeasResultView* m_pMeasResultView = nullptr;
    int32_t m_nMeasureState = 0;
    UMouseResApplicant* m_pMouseApplicant = nullptr;
    UTouchPadClickResApplicant* m_pClickApplicant = nullptr;
    UTouchPadPanResApplicant* m_pPanApplicant = nullptr;
    ChannelManagers* m_pChannels = nullptr;
    UMeasImgInterface* m_pMeasImgInterface = nullptr;
    bool m_bAutoStart = false;
    bool m_bPanelEncoder = false;
    UMeasLayerUIProxy* m_pUIProxy = nullptr;
    UObject* m_pKeenBreastAnalysisTouchPadParent = nullptr; // not owned
    UKeenBreastMassWindow* m_pKeenBreastMassWindow = nullptr;
    UKeenThyroidMassRadarWindow* m_pKeenThyroidRadarWindow = nullptr;
    bool m_bRulerEdit = false;
    bool m_bCursorWasVisible = false;
    bool m_bRestorePending = false;
    int32_t m_nRestoreRequester = 0;
    int32_t m_nRestoreValue = 0;
    bool m_bAutoEFFinished = false;
    bool m_bAutoEFFinishedValid = false;
    UUpdateAutoEFCurveTimer* m_pAutoEFCurveTimer = nullptr;
    UHIPWarningCtrl* m_pHIPWarning = nullptr;
    UElasShellThickCtrl* m_pShellThickCtrl = nullptr;
};
