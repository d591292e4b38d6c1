#pragma once

// The automatic pelvic-floor rulers on a B image, one landmark drawer each.
// The ruler decides which results are switched on (the preset's options for
// the image's frame state, fixed at creation), which of them the drawer
// shows (the show mask, narrowed later by the hide flags that message 5499
// points at), and whether the measurement counts as finishing: at least one
// switched-on result can be computed. This base serves the second and third
// variants' six options; the first variant adds the cervix and rectum.

#include "USingleOutlinerRuler.h"

#include <cstdint>

class UKEenPFDrawer;
class UKeenPFMeasParamData;

class GAUGEWORK_EXPORT URulerKEenPF : public USingleOutlinerRuler
{
public:
    // Published with lParam pointing at eight hide flags in option order
    // (non-zero hides the option).
    static constexpr int s_nMsgHideFlags = 5499;
    static constexpr int s_nOptionCount = 8;
    // The value meaning of each option's result.
    static constexpr int32_t s_anMeanings[s_nOptionCount] = {127, 130, 128, 129, 131, 132, 0, 1};

    URulerKEenPF(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port);
    ~URulerKEenPF() override;

    void HandleSubscribedMessage(UMessage* p_msg) override;
    void MouseLBDoubleClick(UMessage* p_msg) override;
    bool IsFinishing() override;
    bool IsKeenPFMeasRuler() override;
    bool IsCursorAutoReposit() override;
    // The show mask of the switched-on options.
    virtual uint32_t GetShowMask();
    // Shows the switched-on options whose hide flag is zero.
    virtual void ApplyHideFlags(const unsigned char* p_hide);

    const UKeenPFMeasParamData& GetOptions() const { return *m_pOptions; }
    UKEenPFDrawer* GetPFDrawer() const { return m_pPFDrawer; }

protected:
    // The drawer of the variant with the ruler's show mask, bound as the
    // ruler's drawer.
    void CreatePFDrawer(int n_variant);
    // The OR of the table's values of the first n options that are on and
    // not hidden (no hide flags: all shown).
    uint32_t MaskOf(const uint32_t* p_values, int n_options, const unsigned char* p_hide) const;

    UKEenPFDrawer* m_pPFDrawer = nullptr;
    UKeenPFMeasParamData* m_pOptions = nullptr;
};
