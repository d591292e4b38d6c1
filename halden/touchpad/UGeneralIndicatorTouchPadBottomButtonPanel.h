#pragma once

#include "HaldenExport.h"
#include "UTouchPadDropDownBox.h"

#include <cstdint>

class UStringArray;

// The panel of value texts a pop-up bottom button shows above itself: one
// row of 80 pixels per value, at most the maximum display number of them
// visible (fewer when the button stands too high). The rows only show:
// choosing is done with the multi-function button.
class HALDEN_EXPORT UGeneralIndicatorTouchPadBottomButtonPanel : public UTouchPadDropDownBox
{
public:
    static constexpr int kRowHeight = 80;

    UGeneralIndicatorTouchPadBottomButtonPanel(UGraphObject* parent, int count);
    ~UGeneralIndicatorTouchPadBottomButtonPanel() override;

    void Show() override;
    // Rows, height, scroll and place on top of the button, centred.
    void Update(UGraphObject* button) override;
    // Reported when there are fewer rows than texts.
    void Init(const UStringArray& texts);
    void SetMaxDisplayNum(int count) { m_nMaxDisplayNum = count; }
    int GetMaxDisplayNum() const { return m_nMaxDisplayNum; }

private:
    int32_t m_nMaxDisplayNum = 3;
};
