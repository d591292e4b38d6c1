#pragma once

// A circle of given or rotated diameter, placed with one click, that
// measures while it is being placed. It can carry a shell: a second,
// concentric circle at a set distance from the first (in millimetres, or
// by the "half_area" method the circle that holds half the first one's
// area), configured by the vessel analysis's user-defined settings.

#include "USingleOutlinerRuler.h"

#include <string>

class UEllipse;
class URoundDrawer;

class GAUGEWORK_EXPORT URulerRound : public USingleOutlinerRuler
{
public:
    // The GUI element that shows or hides the shell.
    static constexpr int s_nShellElement = 50;

    URulerRound(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerRound() override;

    void ChangeColor(uint32_t n_rgb) override;
    void ChangeColor(RULER_COLOR_TYPE e_type) override;
    void SetMeasure() override;
    void ResetLabelName() override;
    bool IsOutputResultAtFirstState() override;
    void Shell(bool b_show, float f_thickness, bool b_force) override;
    void Shadow(URuler* p_source, UPoint offset) override;
    void RealTimeShadow(URuler* p_source, UPoint offset, bool b_show) override;
    void SupplyInfoForCalculator(DrawerShapeInfo** pp_infos, int n_count) override;
    bool TempNeedUpdated() override;
    void HandleFirstPointMove(UPoint point) override;
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override;
    void RealTimeShell() override;
    void ParseCommand(URulerCmd* p_cmd) override;

    // The shell's circle (b_shell; false without a shell drawer) or the
    // main one; false for a zero circle.
    bool GetCircleShape(bool b_shell, UEllipse& circle) const;

    URoundDrawer* GetRoundDrawer() const { return m_pRoundDrawer; }
    URoundDrawer* GetShellDrawer() const { return m_pShellDrawer; }
    bool IsShellConfigured() const { return m_bShellConfigured; }
    const std::string& GetShellMethod() const { return m_strShellMethod; }
    // The value last given to the shell element.
    bool IsShellElementShown() const { return m_bShellElement; }

private:
    void SetShellElement(bool b_show);
    void BuildShell(float f_pixels);
    float MmPerPixel();

    URoundDrawer* m_pRoundDrawer = nullptr;
    URoundDrawer* m_pShellDrawer = nullptr; // owned
    bool m_bShellConfigured = false;
    std::string m_strShellMethod;
    // Lives with the ruler: the port may read it at any time.
    bool m_bShellElement = false;
};
