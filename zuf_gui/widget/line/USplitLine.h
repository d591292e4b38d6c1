#pragma once

#include "URectView.h"
#include "ZufGuiExport.h"

// A separator line between groups of controls: a plain view, filled in the
// skin's split-line colour or tiled with an image.
class ZUF_GUI_EXPORT USplitLine : public URectView
{
public:
    ~USplitLine() override;
    USplitLine(const USplitLine&) = delete;
    USplitLine& operator=(const USplitLine&) = delete;

    // Replaces the tile image name (null clears it) and repaints.
    void AddImage(const char* name);
    // The tile image name, or null.
    const char* GetImage() const { return m_pImageName; }

protected:
    USplitLine(UObject* parent, int id, short x, short y, short width, short height);

private:
    char* m_pImageName;
};
