#pragma once

#include "UEditText.h"
#include "ZufGuiExport.h"

class UButtonWithPtn;

// The edit of a search field: while empty it shows a grey, translated
// "Search" placeholder, and while it has the focus and some text a small
// clear button at its right end empties it.
class ZUF_GUI_EXPORT USearchEditText : public UEditText
{
public:
    // The verifier argument is not used: the edit starts with the base
    // verifier, which SetVerifier can replace.
    USearchEditText(UObject* parent, int id, short x, short y, short width, short height,
                    UEditCtrlVerifier* verifier = nullptr);
    ~USearchEditText() override;

    // A click on the clear button empties the edit.
    void HandleChildMessage(UChildMessage* mail) override;
    // Makes the clear button at the first focus and shows it for a text.
    void ReceiveFocus(int reason) override;
    void LoseFocus() override;
    void ProcessCharMsg(UMessage* msg) override;
    // The text, or the placeholder when there is none.
    void PaintCaption(UPainter* painter, unsigned normal, unsigned selected) override;

    // Selects and deletes the whole text, hides the button and tells the
    // parent (0x1002012), as a typed change would.
    void OnBtnClear();

    UButtonWithPtn* GetClearButton() const { return m_pClearButton; }
    bool IsClearButtonEnabled() const { return m_bClearButtonEnabled; }
    void SetClearButtonEnabled(bool enabled) { m_bClearButtonEnabled = enabled; }
    // The colour of the placeholder.
    static constexpr unsigned kPlaceholderColour = 0x828282;

private:
    void CreateClearButton();
    // Shown for a non-empty text, hidden otherwise.
    void UpdateClearButton();

    int m_nClearIconWidth = 0;
    int m_nClearIconHeight = 0;
    UButtonWithPtn* m_pClearButton = nullptr;
    bool m_bClearButtonEnabled = true;
};
