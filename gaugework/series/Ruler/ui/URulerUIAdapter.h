#pragma once

// The graphic half of a ruler: a group inside its view's group holding the
// canvas the drawers paint on. It colours the canvas by the ruler's role,
// draws the side line of a finished ruler, holds the ruler's mouse
// applicant, and hands the mouse and the requests of its graphics to the
// ruler. Touch input (wParam 2) is applied at the last cursor position.

#include "GaugeworkExport.h"
#include "UGraphGroup.h"
#include "URulerUIProxy.h"

class UFindnGroupPtnFunctor;
class UMouseResApplicant;

// The port's Show and Hide apart from the group's operations of the same
// names. A group calls Hide on each of its children whenever it hides
// itself for a moment (a view brought to the top, resized or moved) and
// shows them again afterwards, each that may be visible; only the port's
// Hide, the ruler's own, keeps its graphic hidden after that.
class GAUGEWORK_EXPORT URulerUIPortVisibility : public URulerUIProxy
{
public:
    void Show() final { ShowPort(); }
    void Hide() final { HidePort(); }

protected:
    virtual void ShowPort() = 0;
    virtual void HidePort() = 0;
};

class GAUGEWORK_EXPORT URulerUIAdapter : public URulerUIPortVisibility, public UGraphGroup
{
public:
    static constexpr int s_nMouseManagerId = 0x100100A;
    static constexpr uint32_t s_nSideLineColor = 0xFF707070u;

    // A child of the view's group, as large as it.
    explicit URulerUIAdapter(UGraphObject* p_parent);
    ~URulerUIAdapter() override;
    URulerUIAdapter(const URulerUIAdapter&) = delete;
    URulerUIAdapter& operator=(const URulerUIAdapter&) = delete;

    // --- the port ------------------------------------------------------------------
    void* GetGuiElement(int n_index, void* p_arg) override;
    void* SetGuiElement(int n_index, void* p_element) override;
    UPoint GetCurCursorPoint() override;
    URect GetBoundRect() override;
    UPoint GetRulerPosi() override;
    UPoint GetCursorPosi() override;
    void ChangeSize(const URect& rect) override;
    void SetHeight(int n_height) override;
    void SetWidth(int n_width) override;
    int16_t GetHeight() override;
    int16_t GetWidth() override;
    // The group's own forms (a const object's size, a size in shorts) stay
    // callable beside the port's.
    using UGraphGroup::GetHeight;
    using UGraphGroup::GetWidth;
    using UGraphGroup::SetHeight;
    using UGraphGroup::SetWidth;
    void GetCursorLastPosi(UPoint& point) override;
    void SetCursorLastPosi(const UPoint& point) override;
    UGraphObject* GetGraphObject() override;
    void SetCursorPos(int x, int y) override;
    bool CaptureMouse() override;
    bool CaptureMouseWithTrackBallInfo(const UTrackBallInfo& info) override;
    void ReleaseMouseRes() override;
    ResUsingStatus GetCapturingResStatus() override;
    void ResetTrackBallInfo(int n_kind, const char* sz_text) override;
    void SetCanBeVisible(bool b_can) override;
    bool IsVisible() override;
    void SetMouseTransparent(bool b_transparent) override;
    void SetAllInGroupPtnMouseTransparent(bool b_transparent) override;
    void SetCursorStrategy(UCursorStrategy* p_strategy) override;
    void Reserved28() override;
    CursorList GetCursorType() override;
    URulerCanvas* GetCanvas() override;
    void Freeze() override;
    void Unfreeze() override;
    void SetCanvasTransparent(bool b_transparent) override;
    void ChangeColor(uint32_t n_rgb) override;
    void ChangeColor(RULER_COLOR_TYPE e_type) override;
    void SetCanvasHeight(int n_height) override;
    void SetCanvasWidth(int n_width) override;
    UGraphObject* GetShellGraph() override;
    void ChangeShellColor(uint32_t n_rgb) override;
    void ChangeShellColor(RULER_COLOR_TYPE e_type) override;
    void ResetParent(UObject* p_parent) override;
    // The framework object's form, for any parent data, stays callable.
    using UGraphGroup::ResetParent;
    void SetForbiddenSideLine(bool b_forbidden) override;
    void GenerateSideLine() override;
    void ClearSideLine() override;
    void RequestViewMouseOut() override;
    void SetRulerColorMap(const RulerColorMap& map) override;
    void SetSupportEditShell(bool b_support) override;
    // Calls the visitor on every descendant of the object, depth first in
    // child order, each before its own children.
    virtual void CollectChildren(UGraphObject* p_object, UFindnGroupPtnFunctor& visitor);

    // --- the graphic side ------------------------------------------------------------
    void HandleMessage(UMessage* p_msg) override;
    void HandleSubscribedMessage(UMessage* p_msg) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void OnResCapturedBy(UObject* p_by, const UString& resource) override;
    void OnResReleasedBy(UObject* p_by, const UString& resource) override;
    bool CanProcessGesture(UGestureInfo* p_info) override;
    void ProcessGesture(UMessage* p_msg) override;
    void MouseMove(UMessage* p_msg) override;
    void MouseLBDown(UMessage* p_msg) override;
    void MouseLBUp(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;
    void MouseRBDown(UMessage* p_msg) override;
    void MouseRBUp(UMessage* p_msg) override;
    void MouseRBDoubleClick(UMessage* p_msg) override;

    const RulerColorMap& GetColorMap() const { return m_ColorMap; }
    bool IsSideLineForbidden() const { return m_bForbiddenSideLine; }

protected:
    // The port's Show and Hide: whether the ruler may be seen at all.
    void ShowPort() override;
    void HidePort() override;
    // The element given for index 0; the adapters keep none.
    virtual void OnGuiElement(void* p_element);
    // Gives every in-group pattern below the root the transparency.
    void SetPatternsTransparent(UGraphObject* p_root, bool b_transparent);
    bool IsRulerFinished() const;
    int RulerTypeValue() const;

private:
    bool m_bForbiddenSideLine = false;
    UPoint m_LastCursorPos{0, 0};
    URulerCanvas* m_pCanvas = nullptr;
    UMouseResApplicant* m_pMouseResApp = nullptr;
    RulerColorMap m_ColorMap;
};
