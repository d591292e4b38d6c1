#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UButtonIconInfo;
class UImage;

// The push button: a caption and, optionally, an icon per paint state.
// Transparent to its parent, with its background always painted.
class ZUF_GUI_EXPORT UButton : public UWidget
{
public:
    static constexpr int Button_Default_Radius = 12;

    UButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UButton() override;

    int GetType() const override { return 8; }
    using UWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;
    bool IsSink() override;
    // The caption, even while the need-hide-log flag is set.
    UString GetLogCaption() override;

    // Valid states 0..17.
    virtual void SetMaskColor(unsigned colour, UWidgetState state);
    virtual unsigned GetMaskColor(UWidgetState state);
    virtual short GetIconLeftMargin(UWidgetState state);
    virtual short GetIconTopMargin(UWidgetState state);
    // The state's icon, loading a pending name first; null without one.
    virtual const UImage* GetImage(UWidgetState state);

    // Bits 0 and 1 choose the border style; sets it with thickness 1.
    void SetStyle(int style);
    int GetStyle() const { return m_nStyle; }
    // The icon of the library's name; the library's own mask colour wins.
    void AddIcon(const char* name, short leftMargin, unsigned maskColour, UWidgetState state);
    // Centred vertically; STATE_MAX sets every state.
    void AddIcon(const UImage* image, short leftMargin, unsigned maskColour, UWidgetState state);
    void AddIconByPos(const char* name, short leftMargin, short topMargin, unsigned maskColour, UWidgetState state);
    void AddIconByPos(const UImage* image, short leftMargin, short topMargin, unsigned maskColour,
                      UWidgetState state);
    // The press of the left button (or a touch), as the input handling sets it.
    bool IsMouseLBPressed() const { return m_bMousePressed; }
    void SetOperationLogOn(bool on) { m_bOperationLogOn = on; }
    bool GetOperationLogOn() const { return m_bOperationLogOn; }

protected:
    // The border style for the style bits and the press.
    int GetBorderStyleWithState(bool pressed);
    // The record of a state, or null (reported) before any icon was added.
    UButtonIconInfo* IconRecord(UWidgetState state);
    // The records, made on first use.
    UButtonIconInfo* IconRecords();
    static bool ValidIconState(int state, bool allowAll);

    bool m_bMousePressed;
    bool m_bTouchPressed;

private:
    bool m_bOperationLogOn;
    int32_t m_nStyle;
    UButtonIconInfo* mButtonIconInfo;
};
