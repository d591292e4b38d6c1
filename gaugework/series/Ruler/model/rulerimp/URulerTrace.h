#pragma once

// The free-hand trace of a region or a distance on a grey-scale image: an
// area trace (its outputs include the area, the histogram or the
// circumference) closes its outline on finishing, a distance trace stays
// open. The histogram takes a frozen image only. The vessel analysis's
// settings can give it a shell: a second outline at a set distance in
// millimetres outside (or inside) the first. The automatic trace (type 156)
// draws with the edge-following drawer, takes a frozen image only and
// closes its outline on a double click. A closed trace whose outline would
// hold no pixel centre (a straight stroke, one that doubles back on itself,
// half a pixel) is no region: its closing click drops it as stepping back
// past its first point does, so that nothing of it is drawn or listed, and
// the ruler says why (s_nPubTraceNotTaken) and waits for a new trace.

#include "USingleOutlinerRuler.h"

#include <string>

class UDrawerTrace;

class GAUGEWORK_EXPORT URulerTrace : public USingleOutlinerRuler
{
public:
    URulerTrace(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    // The GUI element that shows or hides the shell.
    static constexpr int s_nShellElement = 50;
    // Published when a trace is dropped at its closing click: wParam why
    // (s_nNotTakenNoPixel: its outline holds no pixel centre), lParam the
    // ruler type.
    static constexpr int s_nPubTraceNotTaken = 5412;
    static constexpr short s_nNotTakenNoPixel = 1;

    ~URulerTrace() override;

    void ChangeColor(uint32_t n_rgb) override;
    void ChangeColor(RULER_COLOR_TYPE e_type) override;

    void MouseLBDown(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;
    UPoint GetStartPos() override;
    UPoint GetEndPos() override;
    bool IsFinishing() override;
    bool IsInRect(const URect& rect) override;
    void Shell(bool b_show, float f_thickness, bool b_force) override;
    void Shadow(URuler* p_source, UPoint offset) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override;
    void RealTimeShell() override;
    void ParseCommand(URulerCmd* p_cmd) override;

    bool IsClosedContour() const;
    // The automatic trace (type 156): its outline follows the image's edges.
    bool IsKeenTrace() const;
    UDrawerTrace* GetTraceDrawer() const { return m_pTraceDrawer; }
    UDrawerTrace* GetShellDrawer() const { return m_pShellDrawer; }
    bool IsShellConfigured() const { return m_bShellConfigured; }
    const std::string& GetShellMethod() const { return m_strShellMethod; }
    // The value last given to the shell element.
    bool IsShellElementShown() const { return m_bShellElement; }

private:
    // The first (0) or last (1) point of the trace, or the default point.
    UPoint TraceEnd(int n_end) const;
    // Whether a click at (x, y) would close the trace drawn first (not
    // re-activated, on a view without a region of its own for clicks) with
    // an outline that holds no pixel centre.
    bool ClosesOnNoPixel(int x, int y);
    // Steps the trace back past its first point, as two steps back by hand
    // do, and says why.
    void DropNoPixel();

    void SetShellElement(bool b_show);
    // The image side reports the view's image live.
    bool IsViewImageLive();

    UDrawerTrace* m_pTraceDrawer = nullptr;
    UDrawerTrace* m_pShellDrawer = nullptr; // owned
    bool m_bShellConfigured = false;
    std::string m_strShellMethod;
    // Lives with the ruler: the port may read it at any time.
    bool m_bShellElement = false;
};
