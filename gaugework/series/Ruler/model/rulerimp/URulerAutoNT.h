#pragma once

// The automatic nuchal translucency box (type 112): a region of 10 mm by
// 6 mm (10 by 6 pixels on a view without a scale) in which the drawer finds
// the translucency. It starts only where the whole box lies on the image;
// the anchor change starts it as well and switches the drawer between
// moving and resizing the box.

#include "USingleOutlinerRuler.h"

#include <cstdint>

class UNTAutoRulerDrawer;

class GAUGEWORK_EXPORT URulerAutoNT : public USingleOutlinerRuler
{
public:
    URulerAutoNT(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerAutoNT() override;

    using URuler::ChangeColor;
    void ChangeColor(RULER_COLOR_TYPE e_type) override;
    void MouseLBDown(UMessage* p_msg) override;
    void OnChange(UMessage* p_msg) override;
    void CollectMeasCase() override;

    UNTAutoRulerDrawer* GetNTDrawer() const { return m_pNTDrawer; }

private:
    UNTAutoRulerDrawer* m_pNTDrawer = nullptr; // the base owns it
};
