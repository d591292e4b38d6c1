#pragma once

#include "URegionDcmFormat.h"

#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <vector>

class UVaveExamDataMng;

// Where the image regions lie in the picture the player shows, which is the
// converted frame: the regions cut to one width and packed side by side in
// list order, each from the picture's top row. The one mapping between that
// picture and the frame's regions.
//
// Regions of interest are kept in image coordinates, relative to an image's
// top left corner: the same coordinates are measured on the contrast image,
// mirrored on every other image, drawn over each image of the picture, saved
// and reopened.
class UVaveImageLayout
{
public:
    // The open exam's layout: its kept region list, its frame size and the
    // side of its contrast image.
    explicit UVaveImageLayout(UVaveExamDataMng& exam);
    // `regions` is the kept list (packed, as the exam keeps it).
    UVaveImageLayout(const std::vector<URegionDcmFormat>& regions, int32_t frameWidth, int32_t frameHeight,
                     bool contrastOnLeft);

    size_t Count() const { return m_Images.size(); }
    // The whole picture, (0, 0, frame width, frame height).
    QRectF Picture() const { return QRectF(0, 0, m_nFrameWidth, m_nFrameHeight); }
    // Image i in the picture: its left, the picture's top, the common width
    // and its own height; empty for an index without an image.
    QRectF Image(size_t i) const;
    // The strip of the picture over image i: its columns, the picture's
    // rows; empty for an index without an image.
    QRectF Strip(size_t i) const;
    // A rectangle of image coordinates where it shows over image i.
    QRectF OverImage(const QRectF& rect, size_t i) const;
    // The measured image (the first when the contrast lies left or there is
    // one image, else the second) and the tissue image beside it (Count()
    // when there is none).
    size_t ContrastImage() const;
    size_t TissueImage() const;
    // Whether a rectangle of image coordinates lies inside every image, so
    // that it and each of its mirrored copies cover image pixels only.
    bool HoldsRegion(const QRectF& rect) const;

private:
    std::vector<QRectF> m_Images;
    int32_t m_nFrameWidth = 0;
    int32_t m_nFrameHeight = 0;
    bool m_bContrastOnLeft = true;
};
