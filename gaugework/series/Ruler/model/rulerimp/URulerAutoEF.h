#pragma once

// The automatic ejection-fraction ruler (type 130). The host's analysis
// tracks the endocardium over the cine; the ruler's drawer shows the
// end-diastolic and end-systolic contours and lets the user adjust them
// while the result may be edited (not when the analysis comes from a file
// or a cine file). The ruler asks the layer for the accept and slice-type
// buttons while editable, leaves the mouse to those buttons and the result
// view, hands the contours to its calculator and tells the result window
// which result group to mark. It never finishes by a click: a simulated
// click at negative coordinates ends the editing.

#include "URect.h"
#include "USingleOutlinerRuler.h"

class UAutoEFDrawer;

class GAUGEWORK_EXPORT URulerAutoEF : public USingleOutlinerRuler
{
public:
    // The questions to the automatic-EF controller (lParam 0 asks whether
    // it holds results, -1 resets them), and its answers.
    static constexpr int s_nReqResults = 26615;
    static constexpr int s_nReqIsAutoEFController = 26616;
    static constexpr int s_nReqFromCineFile = 26617;
    static constexpr int s_nReqFromFile = 26618;

    URulerAutoEF(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerAutoEF() override;

    void MouseMove(UMessage* p_msg) override;
    void OnRulerBack(UMessage* p_msg) override;
    using URuler::SimulateOnMouseLBDown;
    void SimulateOnMouseLBDown(int x, int y) override;
    bool IsFinishing() override { return false; }
    bool IsResultInstant() override;
    void OutputResult() override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    bool IsCursorAutoReposit() override;
    void CollectMeasCase() override;
    void HandleFirstPointMove(UPoint) override {}
    void HandleFirstPointFixed() override {}
    void ParseCommand(URulerCmd* p_cmd) override;

    // The curve update of the layer's timer: a contour being adjusted
    // drops the controller's results first.
    void UpdateEndocardiums();

    UAutoEFDrawer* GetAutoEFDrawer() const { return m_pAutoEFDrawer; }
    const URect& GetSliceButtonRect() const { return m_rcSliceButton; }
    bool IsEditable() const { return m_bEditable; }

private:
    long long AskController(int n_message, long long n_param);
    bool IsFromFile();
    bool IsFromCineFile();
    bool ControllerHoldsResults();
    void ResetControllerResults();
    // Shows or removes the two buttons; without them the finish colour.
    void ShowButtons(bool b_editable);
    void NotifyResult(bool b_editable);

    UAutoEFDrawer* m_pAutoEFDrawer = nullptr; // the base owns it
    URect m_rcSliceButton;
    bool m_bResultsNotified = false;
    bool m_bEditable = false;
};
