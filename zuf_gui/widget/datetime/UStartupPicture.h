#pragma once

#include "UPicture.h"
#include "ZufGuiExport.h"

class UPainter;
class UString;

// The full-screen picture shown while the system starts: its block of
// pixels, or a near-black rectangle while it has none. It shows no
// progress.
class ZUF_GUI_EXPORT UStartupPicture : public UPicture
{
public:
    static constexpr unsigned EmptyColour = 0x010101;

    UStartupPicture(UObject* parent, int id, short x, short y, short width, short height);
    ~UStartupPicture() override;

    // No more of the block than it holds, and no more than the widget.
    void Paint(UPainter* painter) override;

    // The start-up picture keeps no progress display.
    void SetProgressShow(bool) {}
    void SetProgressStepsNum(int) {}
    void UpdateStartupProcess(const UString&, int) {}
};
