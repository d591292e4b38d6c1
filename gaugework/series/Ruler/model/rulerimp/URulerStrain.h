#pragma once

// The base of the strain rulers: a region of interest on an elastography
// image and, optionally, its shell, a ring of set thickness around it whose
// values are compared with the region's. Each ruler holds two drawers: the
// main one, which takes the input, and the shell drawer, which only shows
// the shell. The measurement layer applies the shell parameters and mirrors
// finished rulers into shadow rulers on the second image of a dual display;
// the rulers then output their strain results at once.

#include "GaugeworkExport.h"
#include "USingleOutlinerRuler.h"

#include <cstdint>
#include <string>

class StrainDrawerShapeInfo;
class UShape;

class GAUGEWORK_EXPORT URulerStrain : public USingleOutlinerRuler
{
public:
    // Posted to the layer when a strain ruler that is no shadow goes.
    static constexpr int s_nLayerStrainRulerGone = 26289;
    // The shell control of the port: a bool, whether it is shown.
    static constexpr int s_nShellElement = 50;
    // The reasons a shell is applied for that never output results.
    static constexpr int s_nReasonNoOutputA = 6;
    static constexpr int s_nReasonNoOutputB = 7;

    URulerStrain(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerStrain() override;

    void MouseLBDown(UMessage* p_msg) override;
    bool IsResultInstant() override;
    void ParseCommand(URulerCmd* p_cmd) override;
    const char* OnQueryName() override;

    // Shows (or hides) the shell f_thickness millimetres around the region
    // and, for the reasons that output, outputs the results.
    virtual void ApplyShell(bool b_show, float f_thickness, int n_reason);
    // Mirrors the finished source into this (shadow) ruler, shifted.
    virtual void CopyStrainShadow(URulerStrain* p_source, UPoint offset, int n_reason, bool b_shell);
    virtual bool IsAutoTraceResultReady();
    virtual UOutliner* GetShellOutliner();
    // The shell drawer's shape when b_shell, the main drawer's otherwise;
    // null while there is none. The shape stays the ruler's.
    virtual const UShape* GetStrainShape(bool b_shell) = 0;
    // The shell drawer builds itself f_pixels away from the main drawer.
    virtual void BuildShell(float f_pixels) = 0;
    virtual bool IsTwoAxes();

    void OutputStrainResult(const UShape* p_shape);
    bool CanOutputOnShadow(int n_reason, bool b_shell);
    bool CanOutputStrainResult();
    int GetLabelKind();
    std::string MakeLabelText(int n_kind, bool b_shadow, bool b_primed);

    // What the layer reads and sets.
    bool IsShellShown() const { return m_bShellShown; }
    void SetShellShown(bool b_shown) { m_bShellShown = b_shown; }
    bool IsShellEdit() const { return m_bShellEdit; }
    void SetShellEdit(bool b_edit) { m_bShellEdit = b_edit; }
    int32_t GetShadowFrame() const { return m_nShadowFrame; }
    void SetShadowFrame(int32_t n_frame) { m_nShadowFrame = n_frame; }
    bool IsShellEmpty() const { return m_bShellEmpty; }
    bool AreLabelsSet() const { return m_bLabelsSet; }
    const std::string& GetLabelText() const { return m_strLabel; }

protected:
    // The strain record of the region shape.
    void FillStrainRecord(StrainDrawerShapeInfo& record, const UShape* p_region, bool b_two_axes);
    // The record of the ruler's own main shape into entry 0.
    void SupplyStrainRecord(DrawerShapeInfo** pp_infos, int n_count);
    // The labels of both drawers.
    void LabelDrawers(UOutliner* p_main, UOutliner* p_shell);
    // Elastography on the view's image (false without an image side).
    bool IsElastoOnImage();
    bool IsShearWaveImage();
    // The colour of simulated cursors and shadow copies.
    uint32_t ShadowColour();
    // The shell's colour for the image kind.
    void ColourShell();
    // Whether the output rule of a shell application lets the results out.
    bool ShellOutputAllowed();
    float MmPerPixel();

    bool m_bLabelsSet = false;
    bool m_bShellEdit = false;
    std::string m_strLabel;
    bool m_bShellEmpty = true;
    bool m_bShellShown = false;
    int32_t m_nShadowFrame = -1;
    // What the port's shell control reads.
    bool m_bShellControl = false;
};
