#pragma once

#include "UShapeGenerator.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <string>

class UImage;
class ImgUiInfo;

// The clip shape of a widget drawn with a skin image: its rectangle minus
// the transparent corners that the image UI-info library records for the
// image, so that cut or rounded corners are neither painted nor hit. The
// cover region is the whole rectangle.
//
// An image without alpha (format 0) is stretched over the whole rectangle:
// its corner cut-outs sit in the rectangle's corners. An image with alpha
// (format 1) keeps its used part: the shape is that part stretched by the
// rectangle's size difference, with the cut-outs at its corners.
class ZUF_GUI_EXPORT UImageRectGenerator : public UShapeGenerator
{
public:
    UImageRectGenerator() = default;
    UImageRectGenerator(const UImageRectGenerator& other) = default;
    UImageRectGenerator(UImageRectGenerator&& other) noexcept = default;
    UImageRectGenerator& operator=(const UImageRectGenerator& other) = default;
    UImageRectGenerator& operator=(UImageRectGenerator&& other) noexcept = default;
    ~UImageRectGenerator() override = default;

    // The skin image name; null empties it.
    void Init(const char* name);

protected:
    // False for an empty name, an image the icon library lacks, an image
    // without UI information, an image of unknown format, or a size that
    // leaves no room for the used part; the shape is then unchanged.
    bool OnGenerate(const URect& rect, URegion& shape, URegion& cover) override;

private:
    bool BuildWholeShape(const URect& rect, URegion& shape, const ImgUiInfo& info) const;
    bool BuildSolidShape(const URect& rect, URegion& shape, const UImage& image, const ImgUiInfo& info) const;

    std::string m_strImageName;
    // The same name as the icon library takes it, made when the name
    // changes: one generator serves the widgets, re-initialised for each.
    UString m_IconName;
};
