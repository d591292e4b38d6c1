#pragma once

#include "URefreshScreenSaver.h"

// Shows the whole picture at its first step.
class ZUF_GUI_EXPORT URefreshWhole : public URefreshScreenSaver
{
public:
    URefreshWhole(UObject* parent, int id, const URect& rect);

    void Paint(UPainter* painter) override;
    void GetRefreshRegion(URegion& region) override;
    void TakeDirtyRegion(URegion& region) override;
    // Once painted; at once without a picture.
    bool IsFinished() override;

private:
    URect PictureRect() const;

    bool m_bPainted = false;
};
