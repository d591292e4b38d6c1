#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <array>

class UImage;

// A touch-panel button that shows one stored time-gain-compensation curve
// of eight gains (0 to 100, one per row) as a polyline icon, normal and
// disabled. Its taps are those of any touch-panel button. Two looks exist:
// layout 1 ("TouchPanel_TGCButton1_" images and keys) and layout 2
// ("TouchPanel_TGCButton2_"). The icons always follow the values and the
// look: every change of either draws both again.
class HALDEN_EXPORT UTGCPresetButton : public UTouchPadButton
{
public:
    static constexpr int TGC_ITEM_NUM_MAX = 8;
    // The gain of every row of a new button.
    static constexpr int kDefaultGain = 50;
    static constexpr int kIconSlots = 18;

    // Layout 2, every gain 50.
    UTGCPresetButton(UObject* parent, int id, int x, int y, int width, int height);
    // A 10 x 10 button with the values and the look. Fewer than eight
    // values leave the other rows at 50; more than eight use the first
    // eight. A count other than eight is reported.
    UTGCPresetButton(UObject* parent, int id, int x, int y, const int* values, int count, bool layout1);
    ~UTGCPresetButton() override;

    // Copies min(count, 8) values (the rest keep theirs), reporting a count
    // other than eight, then draws both icons and sets the images again.
    void SetTGCPresetData(const int* values, int count);
    const std::array<int, TGC_ITEM_NUM_MAX>& GetTGCPresetData() const { return m_Values; }
    void SetLayout(bool layout1);
    bool IsLayout1() const { return m_bLayout1; }
    // The images of the current look, by state.
    void InitBackground();

    // The icon of a slot (0 normal, 1 disabled); null when empty.
    const UImage* GetIconSlot(int slot) const;

private:
    void Init();
    void CopyValues(const int* values, int count);
    void UpdateIcons();
    void FreeSlot(int slot);

    std::array<UImage*, kIconSlots> m_Icons{};
    std::array<int, TGC_ITEM_NUM_MAX> m_Values;
    bool m_bLayout1;
};
