#pragma once

// The automatic follicle ruler (ruler type 182): on its command the image
// side finds the follicles of a frozen image; its outline drawer shows
// them and, in the edit mode, adds, deletes, merges and splits follicles
// and drags outline points. A canvas of invisible patterns, one per
// follicle, catches clicks and hover. While editing the ruler hides the
// screen cursor and names the current operation on the trackball keys.

#include "URulerKeenFLCCanvasMsg.h"
#include "USingleOutlinerRuler.h"

#include <map>
#include <string>

class UKeenFLCDataRequestImpl;
class UKeenFLCOutLineDrawer;
class URulerKeenFLCCanvas;
class UInGroupPtn;

class GAUGEWORK_EXPORT URulerKeenFLC : public USingleOutlinerRuler, public URulerKeenFLCCanvasMsg
{
public:
    // A click this far (pixels) or nearer from an outline point drags it.
    static constexpr int s_nDragReach = 60;
    static constexpr int s_nReqRefresh = 26253;
    static constexpr int s_nMsgNoFollicle = 5476;
    static constexpr int s_nPubGesture = 5418;
    static constexpr int s_nUpdateShownCount = 13;
    static constexpr int s_nUpdateNoRedraw = 15;

    URulerKeenFLC(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKeenFLC() override;

    void ReleaseMouseRes() override;
    void DeleteRulerData(int n_number) override;
    void UpdateRuler(int16_t n_type) override;
    void MouseMove(UMessage* p_msg) override;
    void MouseLBDown(UMessage* p_msg) override;
    bool CanProcessMsgWhenFinished() override { return m_bEditMode; }
    void ExeCommand() override;
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void OnChange(UMessage* p_msg) override;
    void SetMeasure() override;
    void Load(const UShapePersistObject** pp_objects, int n_count, LoadFrom_What e_from, int n_value) override;
    void OnRulerVisible(bool b_visible, bool b_check_region) override;
    bool CanProcessGesture(UGestureInfo*) override { return true; }
    void ProcessGesture(UMessage* p_msg) override;
    void SetRulerFinishColor() override;
    bool OnAsynMessage(UMessage* p_msg) override;
    virtual void SetEditMode(bool b_on);

    void OnNotifyOutlinerStatus(UOutliner* p_drawer, SHAPEDRAW_STATE state) override;
    void OnOutlinerFinished(UOutliner* p_drawer) override;

    void OnPatternClicked(int n_pattern, const UPoint& point) override;
    void OnPatternMouseIn(int n_pattern) override;
    void OnPatternMouseOut(int n_pattern) override;

    UKeenFLCOutLineDrawer* GetFLCDrawer() const { return m_pDrawer; }
    UKeenFLCDataRequestImpl* GetDataRequest() const { return m_pDataRequest; }
    URulerKeenFLCCanvas* GetFLCCanvas() const { return m_pCanvas; }
    bool IsEditMode() const { return m_bEditMode; }
    bool IsCursorVisible() const { return m_bCursorVisible; }
    bool IsMouseInPattern() const { return m_bMouseInPattern; }
    // The caption text of the trackball keys for the operation mode.
    static std::string CaptionText(int n_mode);

private:
    void UpdateTrackBallCaptions();
    void SetPatternsTransparent(bool b_transparent);
    // Replays the position into the drawer (with the first-point preview
    // while the ruler is not started).
    void ReplayCursor(const UPoint& point);
    void ShowScreenCursor();
    void HideScreenCursor();
    // A hidden cursor comes back: screen cursor, refresh, captions.
    void RestoreCursor();
    // The follicle's pattern, kept from the last rebuild or made, holding
    // the outline's points.
    int MakePattern(int32_t n_number, const std::vector<UPoint>& outline);
    // Patterns of follicles no longer shown go.
    void SweepPatterns(const std::vector<int>& live);

    UKeenFLCOutLineDrawer* m_pDrawer = nullptr;
    UKeenFLCDataRequestImpl* m_pDataRequest = nullptr;
    URulerKeenFLCCanvas* m_pCanvas = nullptr;
    bool m_bOwnsCanvas = false;
    bool m_bGestureMoved = false;
    bool m_bInGesture = false;
    bool m_bCursorVisible = true;
    bool m_bEditMode = false;
    bool m_bMouseInPattern = false;
    URect m_rcImage;
    std::map<int32_t, UInGroupPtn*> m_mapFolliclePatterns;
    UGUID m_img;
};
