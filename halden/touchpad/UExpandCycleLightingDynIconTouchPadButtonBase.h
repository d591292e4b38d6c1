#pragma once

#include "HaldenExport.h"
#include "UCycleLightingTouchPadButton.h"

class UImage;

// A lighting cycle button whose caption and icon come from the owner of
// its parameter for the first value of its list; the icon is asked again
// on every change and the button repaints whenever a function button is
// released.
class HALDEN_EXPORT UExpandCycleLightingDynIconTouchPadButtonBase : public UCycleLightingTouchPadButton
{
public:
    UExpandCycleLightingDynIconTouchPadButtonBase(UObject* parent, int id, int x, int y, int width, int height);
    ~UExpandCycleLightingDynIconTouchPadButtonBase() override;

    void HandleSyncMessage(UMessage* msg) override;
    // Caption, enabled state, icon and the change notifications, from the
    // function item and the owner; nothing without values.
    void InitParam() override;
    bool IsLighting() override;
    UPoint GetIconStartPos() override;

    // --- operations the kinds override, in this order ----------------------------
    // The owner's icon for the first value, registered for every state.
    virtual void UpdateDynButtonIcon();

    const UPoint& GetDynIconPos() const { return m_DynIconPos; }

protected:
    // The owner's icon for the first value; null without values or answer.
    const UImage* AskIcon();
    void SetDynIconPos(const UPoint& pos) { m_DynIconPos = pos; }

private:
    UPoint m_DynIconPos{0, 0};
    int32_t m_nSubscribedOut = 0;
};
