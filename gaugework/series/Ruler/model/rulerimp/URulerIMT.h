#pragma once

// The intima-media thickness box (type 82). Its drawer finds the vessel
// wall inside a region of interest of the controller's width (10 mm when
// the controller has none) and measures it; the ruler refuses a live,
// flipped or rotated image and an image that cannot measure it, and starts
// only where the whole box lies on the image.

#include "USingleOutlinerRuler.h"

class UIMTDrawer;

class GAUGEWORK_EXPORT URulerIMT : public USingleOutlinerRuler
{
public:
    static constexpr float s_fDefaultROIWidth = 10.0F;

    URulerIMT(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerIMT() override;

    using URuler::ChangeColor;
    void ChangeColor(RULER_COLOR_TYPE e_type) override;
    void MouseLBDown(UMessage* p_msg) override;
    void CollectMeasCase() override;
    void SetConcernedParamInDrawer(_ChangedParam_Type e_change) override;
    bool OnGetValue(int n_kind, void* p_value) override;

    UIMTDrawer* GetIMTDrawer() const { return m_pIMTDrawer; }

    // The start check of the automatic boxes: the region lies inside the
    // port's bounds and its four corner pixels on the image under its
    // centre. b_short_centre: the centre in 16-bit arithmetic.
    static bool IsRegionOnImage(URuler* p_ruler, const URect& region, bool b_short_centre);
    // The view's millimetres per pixel (0 when it gives none).
    static float ViewDistanceScale(URuler* p_ruler);

private:
    UIMTDrawer* m_pIMTDrawer = nullptr; // the base owns it
};
