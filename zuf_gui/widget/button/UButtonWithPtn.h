#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

class USinglePtn;

// A button with a background image per paint state and a caption (or
// pattern) colour per state.
class ZUF_GUI_EXPORT UButtonWithPtn : public UButton
{
public:
    UButtonWithPtn(UObject* parent, int id, short x, short y, short width, short height);
    ~UButtonWithPtn() override;

    int GetType() const override { return 59; }
    // Recolours the pattern for the new state.
    void SetEnable(bool enable) override;
    // The state's own image; may be null.
    const char* GetPasteImgName() override;
    // The colour of the current state.
    virtual unsigned GetPtnColor();
    virtual void EnableUserDefinePtnColor(bool enable);

    bool IsUserDefinePtnColor() const { return m_bUserDefinePtnColor; }
    // States 0..17 set one; STATE_MAX all; others are ignored. No repaint.
    void SetPtnColor(UWidgetState state, unsigned colour);
    // The colour stored for a state (0..17).
    unsigned GetPtnColorOf(UWidgetState state) const;
    void SetPtnName(UWidgetState state, const char* name);
    // Makes the one-colour pattern child once; later calls are ignored.
    void SetPtn(const short* bits, short x, short y, short width, short height);
    USinglePtn* GetPtn() const { return m_pPtn; }
    void SetButtonHeightLightState(bool on) { m_bHeightLightState = on; }
    bool IsButtonHeightLightState() const { return m_bHeightLightState; }

private:
    bool m_bUserDefinePtnColor;
    unsigned m_PtnColors[STATE_MAX];
    USinglePtn* m_pPtn;
    char* m_pPtnNames[STATE_MAX];
    bool m_bHeightLightState;
};
