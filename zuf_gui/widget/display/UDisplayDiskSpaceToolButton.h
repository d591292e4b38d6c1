#pragma once

#include "UFuncToolButton.h"
#include "ZufGuiExport.h"

class UDisplayDiskSpace;

// The function tool button that carries a disk space display of its own
// size, which it owns.
class ZUF_GUI_EXPORT UDisplayDiskSpaceToolButton : public UFuncToolButton
{
public:
    static constexpr int DISPLAY_ID = 0x100103E;

    UDisplayDiskSpaceToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UDisplayDiskSpaceToolButton() override;
    UDisplayDiskSpaceToolButton(const UDisplayDiskSpaceToolButton&) = delete;
    UDisplayDiskSpaceToolButton& operator=(const UDisplayDiskSpaceToolButton&) = delete;

    const char* GetClassName() const override { return "UDisplayDiskSpaceToolButton"; }

    UDisplayDiskSpace* GetDisplay() const { return m_pDisplay; }

private:
    UDisplayDiskSpace* m_pDisplay;
};
