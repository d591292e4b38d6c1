#pragma once

#include "HaldenExport.h"
#include "UFunCtrlSaveSpec.h"

#include <string>

// The saved place and function of a command button during page editing,
// with a text (empty as the button records it).
class HALDEN_EXPORT UCmdTouchPadButtonSaveSpec : public UFunCtrlSaveSpec
{
public:
    UCmdTouchPadButtonSaveSpec(int x, int y, int width, int height, int funcId);
    UCmdTouchPadButtonSaveSpec(const UCmdTouchPadButtonSaveSpec& other);
    UCmdTouchPadButtonSaveSpec& operator=(const UCmdTouchPadButtonSaveSpec& other);
    ~UCmdTouchPadButtonSaveSpec() override;

    // A new spec of this class with every field, the search path included.
    UCtrlSaveSpec* Clone() const override;

    const std::string& GetText() const { return m_strText; }
    void SetText(const std::string& text) { m_strText = text; }

private:
    std::string m_strText;
};
