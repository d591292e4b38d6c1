#pragma once

#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UDIB;

// Ink saving and text enhancement of printed ultrasound pictures. Both
// rewrite the pixels of the image area that a mask marks (mask pixels whose
// three bytes are 0) and keep the colours of on-screen annotations, which
// form the colour-key set.
class ZUF_GUI_EXPORT UReportImageProcess
{
public:
    // Fills the set with the annotation colours, the configurable ones read
    // from the layout information file.
    UReportImageProcess();

    // Adds every colour within `tolerance` of `color` (0xRRGGBB) in each
    // channel, clamped to 0..255; -1 means the default tolerance.
    void AddColorKey(uint32_t color, int tolerance);
    bool IsColorKey(uint32_t color) const;

    // 24-bit pictures with a mask of the same size: light pixels of the image
    // area print black, dark ones white; key colours stay. A mask of another
    // size changes nothing.
    void SaveInk(UDIB& picture, const UDIB& mask) const;
    // Bright image-area pixels with no key colour around them become white.
    void EnhanceText(UDIB& picture, const UDIB& mask) const;

    static constexpr int kDefaultTolerance = 2;

private:
    // The frame of both rules: columns 0 and width - 1, rows 0 and
    // height - 2 turn black.
    static void PaintFrame(UDIB& picture);
    // Whether both rules may run: reports a picture that is not 24 bits per
    // pixel, and answers false when the mask cannot be read at the
    // picture's positions.
    static bool CanProcess(const UDIB& picture, const UDIB& mask);

    int m_nDefaultTolerance = kDefaultTolerance;
    // One bit per 24-bit colour.
    std::vector<uint64_t> m_Keys;
};
