#pragma once

#include "BtnAdjustType.h"
#include "HaldenExport.h"
#include "UIniProfile.h"
#include "UWidget.h"

#include <cstdint>
#include <memory>

class UBtnAdjustTimer;
class UColorChangableWidget;
class ULRPanAdjustBtn;
class UMovePosiAnimationSystem;

// The centre block of a pan-adjust button: the parameter's name and value
// in two labels, lit while touched and for a moment after a tap or press,
// dragged sideways to start a repeating adjustment, animated back home
// when released and on a short circuit towards a tapped side.
class HALDEN_EXPORT UAdjustBtnBlock : public UWidget
{
public:
    static constexpr unsigned kRestColour = 0xCCCCCC;
    static constexpr unsigned kLitColour = 0xFFFF;

    UAdjustBtnBlock(ULRPanAdjustBtn* owner, int x, int y);
    ~UAdjustBtnBlock() override;
    UAdjustBtnBlock(const UAdjustBtnBlock&) = delete;
    UAdjustBtnBlock& operator=(const UAdjustBtnBlock&) = delete;

    void Paint(UPainter* painter) override;
    const char* GetPasteImgName() override;
    // The owner's category switch, then the highlight.
    void MouseLBDown(UMessage* msg) override;
    // The touched look and the pan direction.
    void ProcessGesture(UMessage* msg) override;
    // The drag.
    void TPGesture(UMessage* msg) override;

    // The labels show the owner's name and value text.
    void UpdateLabels();
    // Lit for "LR_PAN_BTN_ADJUST_HIGHLIGHT_TIME".
    void Highlight();
    void EndHighlight();
    // A circuit towards the side (a bump at a bound).
    void CircleAnimation(bool right, bool bump);
    void SetAdjustType(BTN_ADJUST_TYPE type);
    BTN_ADJUST_TYPE GetAdjustType() const { return m_eAdjustType; }

    bool IsTouched() const { return m_bTouched; }
    bool IsLit() const { return m_bLit; }
    UColorChangableWidget* GetNameLabel() const { return m_pNameLabel; }
    UColorChangableWidget* GetValueLabel() const { return m_pValueLabel; }
    UMovePosiAnimationSystem* GetReturnAnimation() const { return m_pReturnAnimation.get(); }
    UMovePosiAnimationSystem* GetCircleAnimation() const { return m_pCircleAnimation.get(); }
    int GetHorizontalSum() const { return m_nHorizontalSum; }
    // The shared drag progress of all blocks, for the start of a test.
    static void ResetDragState();

private:
    void SetLabelColour(unsigned colour);
    // The block's home in screen coordinates.
    UPoint Home() const;

    bool m_bTouched = false;
    bool m_bLit = false;
    UColorChangableWidget* m_pNameLabel = nullptr;  // a child
    UColorChangableWidget* m_pValueLabel = nullptr; // a child
    ULRPanAdjustBtn* m_pOwner;
    std::unique_ptr<UBtnAdjustTimer> m_pTimer;
    int32_t m_nHorizontalSum = 0;
    int32_t m_nVerticalSum = 0;
    std::unique_ptr<UMovePosiAnimationSystem> m_pReturnAnimation;
    std::unique_ptr<UMovePosiAnimationSystem> m_pCircleAnimation;
    UIniProfile m_Profile;
    BTN_ADJUST_TYPE m_eAdjustType = BTN_ADJUST_TYPE_1;
};
