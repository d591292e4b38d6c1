#pragma once

#include "HaldenExport.h"
#include "UShapeGenerator.h"
#include "UString.h"

class UImage;

// The clip region of a pages panel's window from an icon: the inside of a
// one-colour outline drawn on a background colour (the colour of the
// icon's top-left pixel), row by row, moved to the rectangle's origin.
class HALDEN_EXPORT UTouchPadPanelClipGenerator : public UShapeGenerator
{
public:
    UTouchPadPanelClipGenerator();
    ~UTouchPadPanelClipGenerator() override;

    void SetFileName(const UString& name) { mFileName = name; }
    const UString& GetFileName() const { return mFileName; }

    // The inside of the icon's outline in the icon's own coordinates; false
    // when the icon cannot be loaded.
    bool GenerateClipRect(URegion& region);

protected:
    bool OnGenerate(const URect& rect, URegion& clip, URegion& cover) override;

private:
    // The lengths of the runs of one colour from a pixel rightward and
    // leftward along its row (the pixel itself included).
    static int CheckColorRightWidth(const UImage& icon, int x, int y);
    static int CheckColorLeftWidth(const UImage& icon, int x, int y);

    UString mFileName;
};
