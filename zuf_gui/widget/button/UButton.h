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
    // Enter clicks the focused button; other keys go to the widget.
    void ProcessCharMsg(UMessage* msg) override;
    void GestureResBeCaptured(UGraphObject* by) override;
    void OnMouseIn(UMessage* msg) override;
    // Leaving while pressed cancels the click.
    void OnMouseOut() override;
    void MouseLBDown(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    // A pan presses the button while its begin flag is set.
    void TPGesture(UMessage* msg) override;

    // Valid states 0..17.
    virtual void SetMaskColor(unsigned colour, UWidgetState state);
    virtual unsigned GetMaskColor(UWidgetState state);
    virtual short GetIconLeftMargin(UWidgetState state);
    virtual short GetIconTopMargin(UWidgetState state);
    // The state's icon, loading a pending name first; null without one.
    virtual const UImage* GetImage(UWidgetState state);
    // Mails the click (lParam: the release's wParam), then logs it.
    virtual void NotifyParetnOnMouseLBUp(UMessage* msg);
    virtual void OpreationLogWrite();

    // The request that makes this the parent's default button (lParam: the
    // button).
    static constexpr int REQ_DEFAULT_BUTTON = 0x1002052;

    // Bits 0 and 1 choose the border style; sets it with thickness 1.
    void SetStyle(int style);
    // Asks the parent to keep (or forget) this as its default button.
    void SetDefault(bool on);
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
    // The touch press of a gesture record, without passing the gesture on.
    void UpdateStatusForTouch(const UGestureInfo* info);
    // The operation log's record of a click; the toolkit keeps none.
    virtual void OperationLogRecord(const char* /*label*/, const UString& /*text*/) {}
    // The mouse press with the border that goes with it.
    void SetMousePressed(bool pressed);
    // The border style for the style bits and the press.
    int GetBorderStyleWithState(bool pressed);
    // The record of a state, or null (reported) before any icon was added.
    UButtonIconInfo* IconRecord(UWidgetState state);
    // The records, made on first use.
    UButtonIconInfo* IconRecords();
    static bool ValidIconState(int state, bool allowAll);
    // The icon of a library name; the library's own mask colour replaces
    // the given one.
    static const UImage* LoadNamedIcon(const char* name, unsigned& maskColour);

    bool m_bMousePressed;
    bool m_bTouchPressed;

private:
    bool m_bOperationLogOn;
    int32_t m_nStyle;
    UButtonIconInfo* mButtonIconInfo;
};
