#pragma once

#include "Callout_Orientation.h"
#include "UString.h"
#include "UTouchPadDropDownBox.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UTouchPadDynamicCalloutBox;

// The touch-panel drop-down box inside a speech-bubble frame whose arrow
// points at the target; the frame follows the box as it is shown, hidden,
// moved and sized.
class ZUF_GUI_EXPORT UTouchPadDropDownBoxCalloutBox : public UTouchPadDropDownBox
{
public:
    // An arrow offset of -1 is worked out from the arrow picture (19 for the
    // default arrow and for a picture that does not load).
    UTouchPadDropDownBoxCalloutBox(UGraphObject* target, int size, ULayoutDirection direction,
                                   Callout_Orientation orientation, int arrowOffset, const char* arrowImage);
    ~UTouchPadDropDownBoxCalloutBox() override;

    UTouchPadDropDownBoxCalloutBox(const UTouchPadDropDownBoxCalloutBox&) = delete;
    UTouchPadDropDownBoxCalloutBox& operator=(const UTouchPadDropDownBoxCalloutBox&) = delete;

    const char* GetClassName() const override { return "UTouchPadDropDownBoxCalloutBox"; }
    void Show() override;
    void Hide() override;
    void SetVisible(bool visible) override;
    void SetPosi(short x, short y) override;
    void SetWidth(short width) override;
    void SetHeight(short height) override;
    // The frame lays itself out around the box, pointing at the target.
    virtual void AutoAdjustListPosi(UGraphObject* target);

    UTouchPadDynamicCalloutBox* GetCalloutBox() const { return m_pCalloutBox; }
    int32_t GetArrowOffset() const { return m_nArrowOffset; }
    const UString& GetArrowImageName() const { return m_ArrowImageName; }
    // The frame is going (its layer may free it first).
    void ForgetCalloutBox(const UTouchPadDynamicCalloutBox* box);

private:
    UTouchPadDynamicCalloutBox* m_pCalloutBox = nullptr;
    int32_t m_nArrowOffset;
    UString m_ArrowImageName;
};
