#pragma once

#include "GaugeworkExport.h"
#include "UMeasStepController.h"
#include "UPoint.h"

#include <cstdint>
#include <vector>

class ULine;

// The controller of a colour pixel percentage item: its region (ellipse,
// rectangle or trace) starts on the colour box; a copied controller starts
// on the region measured last. Its study marks it after a CPP copy item.
class GAUGEWORK_EXPORT UCPPController : public UMeasStepController
{
public:
    // The op a copied controller reports as finished.
    static constexpr int32_t s_nCopiedFinishedOp = 120230;
    // The region when the preset gives no size.
    static constexpr int16_t s_nDefaultROISize = 10;

    UCPPController(UObject* p_parent, int32_t n_group_id, int32_t n_meas_id, const char* sz_name, int16_t n_channel,
                   UDataStrategyBase* p_candidate, UDataStrategyBase* p_save, bool b_root,
                   CALCITEMMEASMETHOD e_method);
    ~UCPPController() override;

    void ApplyItemQualifier(UMeasQualifier& qualifier, const UBaseMeasItemDefEx* p_item) override;
    const char* GetControllerName() const override;
    void GetFinishedOp(std::vector<int32_t>& vec_ops) override;

    void SetCopy(bool b_copy) { m_bCopy = b_copy; }
    bool IsCopy() const { return m_bCopy; }
    bool IsCPPCopiedController() const { return m_bCopy; }
    void AsCPPCopiedController(bool b_copy) { m_bCopy = b_copy; }
    const UGUID& GetImage() const { return m_image; }

    // The colour box's long (horizontal) and short (vertical) axes in
    // pixels; false, with both axes at the centre, for a negative size.
    bool CalcLongAndShortAxis(const UGUID& image, UPoint& centre, ULine& long_axis, ULine& short_axis) const;

private:
    void SetRulerSpecialBehavior(URulerInfo* p_ruler_info) override;
    URulerCmd* CreateRulerCmd(RULER_TYPE e_ruler_type, const UGUID& image) override;
    // The axes of the box, or of the remembered region for a copy.
    void RegionAxes(ULine& long_axis, ULine& short_axis) const;

    UGUID m_image;
    bool m_bCopy = false;
};
