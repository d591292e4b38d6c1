#pragma once

// The contour tool of the breast and thyroid lesion measurements. It is no
// typed ruler: it is a graphic group of its own on the B view's graphics
// with its own mouse applicant, and the event handler of one lesion
// outline drawer. It serves the breast controller (2489) or the thyroid
// controller (2493), tells the measurement layer (2469) what it does, and
// publishes 5551 when a contour is taken up (1) or finished (0).
//
// A ruler made for review shows stored data only: it takes no input and
// sends the controllers nothing. The canvas the outline is painted on
// comes with the graphic adapters; until then the drawer keeps its points
// and the ruler its state.

#include "GaugeworkExport.h"
#include "IOutlinerEventHandler.h"
#include "UGUID.h"
#include "UGraphGroup.h"
#include "UPoint.h"
#include "URect.h"

#include <vector>

class UKeenBreastDrawerTrace;
class UMouseResApplicant;
class UShapePersistObject;
struct UChildMessage;
struct UMessage;

class GAUGEWORK_EXPORT URulerWithoutType : public UGraphGroup, public IOutlinerEventHandler
{
public:
    static constexpr int s_nObjectId = 2492;
    static constexpr int s_nBreastCtrlId = 2489;
    static constexpr int s_nThyroidCtrlId = 2493;
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nHelpBarId = 0x100100E;
    static constexpr int s_nHelpBarShow = 0x1001015;
    static constexpr int s_nHelpBarRelease = 0x1001016;

    // Published and subscribed.
    static constexpr int s_nPubContourState = 5551;
    static constexpr int s_nMsgEdit = 5372;
    static constexpr int s_nMsgFinish = 5429;
    static constexpr int s_nMsgLoad = 5534;
    // lParam: the std::vector<UFrmControllerData*> of a frame record.
    static constexpr int s_nMsgStore = 5533;
    // To the layer.
    static constexpr int s_nLayerRulerCreated = 5364;
    static constexpr int s_nLayerShowRulers = 26126;
    static constexpr int s_nLayerClearResults = 26323;
    static constexpr int s_nLayerPtnTransparent = 26509;
    static constexpr int s_nLayerDisplayInfo = 26662;
    // To the serving controller.
    static constexpr int s_nCtrlQueryState = 26627;
    static constexpr int s_nCtrlContourDone = 26628;
    static constexpr int s_nCtrlLesionParams = 26649;
    static constexpr int s_nCtrlAlgorithmResult = 26651;
    static constexpr int s_nCtrlIsServing = 26663;
    // The lesion records' item ids: the item offset plus these.
    static constexpr int s_nBreastItemBase = 131057;
    static constexpr int s_nThyroidItemBase = 131432;
    // Answered.
    static constexpr int s_nMsgFinishNow = 26118;
    static constexpr int s_nMsgCursorToStart = 26164;
    static constexpr int s_nMsgIsFirstState = 26263;
    static constexpr int s_nMsgRegion = 26649;
    static constexpr int s_nMsgFeedClick = 26651;
    static constexpr int s_nMsgIsReview = 26657;
    static constexpr int s_nReqCanEdit = 26547;
    static constexpr int s_nReqReActivateAt = 26590;
    static constexpr int s_nReqCursorNormal = 26642;
    static constexpr int s_nReqCursorEdit = 26643;

    // p_group: the graphic group of the B view's port, the ruler's graphic
    // parent; region: the view's image region.
    URulerWithoutType(UGraphObject* p_group, const URect& region, bool b_breast, bool b_thyroid, bool b_review,
                      int n_drawer_option);
    ~URulerWithoutType() override;
    URulerWithoutType(const URulerWithoutType&) = delete;
    URulerWithoutType& operator=(const URulerWithoutType&) = delete;

    const char* GetClassName() const override { return "URulerWithoutType"; }

    // --- the graphic object --------------------------------------------------
    void MouseMove(UMessage* p_msg) override;
    void MouseLBDown(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;
    void HandleMessage(UMessage* p_msg) override;
    void HandleSyncMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;

    // --- the drawer's events ---------------------------------------------------
    void OnOutlinerFinished(UOutliner* p_drawer) override;
    void OnHelpInfoUpdated(const char* sz_help) override;
    void SetCursorPos(int x, int y) override;
    void ReturnResultFromAlgorithm(void* p_result) override;

    // Fills out[0] (the caller's array of at least one record; null is
    // refused) with the contour; n_count becomes 1. For 0 (a frame record)
    // the frame is the bound one, for 1 (a copy) the own record's points
    // and frames are copied in.
    void Save(UShapePersistObject** pp_out, int& n_count, int n_for);
    // Shows a stored contour; visible only on its own frame.
    void Load(const UShapePersistObject* p_shape);

    bool IsEditing() const { return m_bEditing; }
    bool IsReview() const { return m_bReview; }
    bool IsBound() const { return m_bBound; }
    const URect& GetRegion() const { return m_rcRegion; }
    UKeenBreastDrawerTrace* GetDrawer() const { return m_pDrawer; }
    // The frame the contour was bound to; -1 before binding.
    int GetBoundFrame() const;

private:
    int ServingCtrl() const;
    long long AskServing(int n_message, short n_wparam, long long n_lparam);
    void Finish();
    void BindShape();
    int CurrentFrame() const;
    bool ShapeOnCurrentFrame() const;
    void ReActivate(int x, int y);
    void StoreLesionRecord();
    void StoreContour(long long n_list);
    void Edit();
    void FinishFromController();
    void ShowRuler(bool b_show);
    void SetChildrenTransparent(bool b_transparent);
    void CaptureMouse();
    void MoveCursorToStart();
    UGUID ActiveBImg() const;

    UKeenBreastDrawerTrace* m_pDrawer = nullptr; // owned
    URect m_rcRegion;
    UPoint m_ptLastCursor;
    bool m_bEditing = true;
    std::vector<UShapePersistObject*> m_vecPersist; // owned, one record
    bool m_bBreast;
    bool m_bThyroid;
    bool m_bReview;
    bool m_bBound = false;
    UMouseResApplicant* m_pMouseApplicant = nullptr; // owned
};
