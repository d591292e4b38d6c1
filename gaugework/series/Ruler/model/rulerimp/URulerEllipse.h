#pragma once

// The ellipse area and circumference ruler: the first axis is placed with
// two clicks and the width of the second dragged. Automatic obstetric
// measurement places it from two axis lines (type 91) or from a line; an
// ellipse placed by command counts its use, and whether the user changed
// it afterwards, in the machine metrics. The grey histogram takes a
// frozen image only. The additional-information settings can give it a
// shell: a second ellipse a thickness wider (or narrower) than the
// measured one, or by the "half_area" method the ellipse of half its
// area.

#include "URulerEllipseBase.h"
#include "URulerEllipseLocate.h"

#include <string>

class UEllipseDrawer;

class GAUGEWORK_EXPORT URulerEllipse : public URulerEllipseBase
{
public:
    URulerEllipse(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerEllipse() override;

    // What GUI element 50 carries to the port: the visible flag first (the
    // ports read that byte), then the shell's thickness in pixels.
    struct ShellElement
    {
        bool bVisible = false;
        float fPixels = 0.0F;
    };
    static constexpr int s_nShellElement = 50;

    void ChangeColor(uint32_t n_rgb) override;
    void ChangeColor(RULER_COLOR_TYPE e_type) override;
    void MouseLBDown(UMessage* p_msg) override;
    UPoint GetStartPos() override;
    UPoint GetEndPos() override;
    bool IsInRect(const URect& rect) override;
    void Shell(bool b_show, float f_thickness, bool b_force) override;
    void Shadow(URuler* p_source, UPoint offset) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    void CollectMeasCase() override;
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override;
    void RealTimeShell() override;
    void ParseCommand(URulerCmd* p_cmd) override;

    UEllipseDrawer* GetShellDrawer() const { return m_pShellDrawer; }
    const std::string& GetShellMethod() const { return m_strShellMethod; }
    bool IsUserDefinedShell() const { return m_bUserShell; }
    const ShellElement& GetShellElement() const { return m_shellElement; }

    bool IsPlacedByCommand() const { return m_bPlacedByCommand; }
    const URulerEllipseLocate& GetLastEllipseLocate() const { return m_lastEllipseLocate; }

    // End points within this many pixels (each distance floored) count as
    // the commanded ones.
    static constexpr int s_nUnchangedTolerance = 2;

private:
    // The end of the first axis (0 start, 1 end), or the default point.
    UPoint AxisEnd(int n_end) const;
    void SendShellElement(bool b_visible, float f_pixels);
    // The shell of the method; only "half_area" draws one.
    void MethodShell();

    UEllipseDrawer* m_pEllipseDrawer = nullptr;
    bool m_bPlacedByCommand = false;
    URulerEllipseLocate m_lastEllipseLocate{ULine(), ULine()};
    UEllipseDrawer* m_pShellDrawer = nullptr; // owned
    std::string m_strShellMethod;
    bool m_bUserShell = false;
    // Lives with the ruler: the port may read it at any time.
    ShellElement m_shellElement;
};
