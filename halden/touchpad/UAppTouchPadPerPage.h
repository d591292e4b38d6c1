#pragma once

#include "HaldenExport.h"
#include "UTouchPadPerPage.h"

class UNextTouchPadButton;

// A page of an application page set with its own next and previous
// buttons.
class HALDEN_EXPORT UAppTouchPadPerPage : public UTouchPadPerPage
{
public:
    static constexpr int next_button_id = 33282;
    static constexpr int prev_button_id = 33281;

    using UTouchPadPerPage::UTouchPadPerPage;

    // --- appended, in this order ------------------------------------------------
    // The next button at (876, 39) and the previous one at (876, 147), 120
    // wide, in the next-button images; both shown and enabled.
    virtual void CreateNextPageButton();
    // Enabled and shown, or disabled, hidden and kept from showing.
    virtual void EnableNextButon(bool enable);
    virtual void EnablePrevionsButton(bool enable);

    UNextTouchPadButton* GetNextButton() const { return m_pNextButton; }
    UNextTouchPadButton* GetPrevButton() const { return m_pPrevButton; }

private:
    static void EnableButton(UNextTouchPadButton* button, bool enable);

    UNextTouchPadButton* m_pNextButton = nullptr;
    UNextTouchPadButton* m_pPrevButton = nullptr;
};
