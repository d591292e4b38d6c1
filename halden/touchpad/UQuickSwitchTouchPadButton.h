#pragma once

#include "HaldenExport.h"
#include "UCmdTouchPadButton.h"

#include <string>

// A command button that switches to one exam mode: a tap sends the mode's
// identifier text with the function. Its caption is set by its maker, not
// by the function item.
class HALDEN_EXPORT UQuickSwitchTouchPadButton : public UCmdTouchPadButton
{
public:
    UQuickSwitchTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    // The command button's conditions; the event carries the identifier's
    // address, which lives as long as the button.
    void MouseLBUp(UMessage* msg) override;
    // Disabled and selected state and icons, no caption.
    void InitParam() override;

    void SetExamModeId(const std::string& id) { m_strExamModeId = id; }
    const std::string& GetExamModeId() const { return m_strExamModeId; }

private:
    std::string m_strExamModeId;
};
