#pragma once

// The shear-wave elastography histogram group (kind 11 with a shear-wave
// image): the strain group with six numeric scale labels under the colour
// bar, in the unit of the image, in place of "Hard" and "Soft".

#include "UEIResultWindowGroup.h"

#include <array>
#include <string>

class GAUGEWORK_EXPORT USWEIResultWindowGroup : public UEIResultWindowGroup
{
public:
    static constexpr int s_nScaleLabels = 6;

    USWEIResultWindowGroup(UObject* p_parent, int n_window_index);
    ~USWEIResultWindowGroup() override;

    const char* GetClassName() const override { return "USWEIResultWindowGroup"; }
    void ApplyTransparency(bool b_transparent) override;
    void Relayout(int x, int y, int w, int h, int n_window_index) override;
    void ComputeLayout(int x, int y, int w, int h, int n_window_index) override;
    void Show() override;
    void UpdateColorBar() override;

    UColorChangableWidget* GetScaleLabel(int k) const { return m_apLabels[static_cast<size_t>(k)]; }
    const Rect& ScaleLabelRect(int k) const { return m_aLabelRects[static_cast<size_t>(k)]; }
    // The text of scale label k of a scale from f_min to f_max in the unit
    // type (1 velocity, 2 shear modulus, otherwise Young's modulus).
    static std::string ScaleText(int k, float f_min, float f_max, int n_unit_type);

private:
    std::array<UColorChangableWidget*, s_nScaleLabels> m_apLabels{};
    std::array<Rect, s_nScaleLabels> m_aLabelRects{};
};
