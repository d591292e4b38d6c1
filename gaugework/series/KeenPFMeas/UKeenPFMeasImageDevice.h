#pragma once

#include "GaugeworkExport.h"
#include "UImageDevice.h"

class UImage;

// The output device the pelvic-floor help picture is drawn through: an
// image device whose blended points (rounded marker borders, glyph edges)
// are laid over the image as a screen would show them.
class GAUGEWORK_EXPORT UKeenPFMeasImageDevice : public UImageDevice
{
public:
    explicit UKeenPFMeasImageDevice(UImage* p_image);
    // A second device over the same image.
    UKeenPFMeasImageDevice(const UKeenPFMeasImageDevice& other);
    // A device takes its image's pixels once, when it is made: it cannot be
    // pointed at another image afterwards.
    UKeenPFMeasImageDevice& operator=(const UKeenPFMeasImageDevice& other) = delete;
    ~UKeenPFMeasImageDevice() override;

    UImage* GetImage() const { return m_pImage; }

private:
    UImage* m_pImage; // not owned
};
