#pragma once

#include "UPointExport.h"
#include "ZufGuiExport.h"

class UOutputDevice;
class URegion;

// The point receiver that writes a shape's points into an output device in
// one colour, clipped to a region. The region, the device and the canvas
// (the device whose pixels lie under the drawing, read by blended points)
// belong to the caller.
class ZUF_GUI_EXPORT UDevExport : public UPointExport
{
public:
    explicit UDevExport(UOutputDevice* device);
    UDevExport(const UDevExport& other) = default;
    UDevExport& operator=(const UDevExport& other) = default;
    ~UDevExport() override = default;

    using UPointExport::Accept;
    // Writes the front colour unless clip is set and the point lies outside
    // the region (without a region nothing clipped is drawn).
    void Accept(int16_t x, int16_t y, bool clip) override;
    // Unclipped points x .. x + count - 1 of row y, point i in colours[i] at
    // lightness[i]: what SetFrontColor (colours[i]) and Accept (x + i, y,
    // lightness[i], false) do for each point in turn, the front colour left
    // as the last point's.
    virtual void AcceptColouredRow(int x, int y, const unsigned int* colours, const int* lightness, int count);
    // The same for points in the pixels' own colours at their own alphas
    // (lightness[i] = pixels[i] >> 24) when the export can blend the row
    // in the device's memory, the front colour left as it was; false, with
    // nothing drawn, when it cannot (this export never can).
    virtual bool AcceptPictureRow(int x, int y, const unsigned int* pixels, int count);

    // Stored with alpha 0xFF.
    void SetFrontColor(unsigned int colour) { m_nFrontColor = colour | 0xFF000000u; }
    unsigned int GetFrontColor() const { return m_nFrontColor; }
    void SetRegion(const URegion* region) { m_pRegion = region; }
    const URegion* GetRegion() const { return m_pRegion; }
    void SetCanvas(UOutputDevice* canvas) { m_pCanvas = canvas; }
    UOutputDevice* GetCanvas() const { return m_pCanvas; }
    UOutputDevice* GetDevice() const { return m_pDevice; }

protected:
    // True when the point may be drawn (a clipped point needs a region).
    bool PassesClip(int x, int y, bool clip) const;

    unsigned int m_nFrontColor = 0;
    const URegion* m_pRegion = nullptr;
    UOutputDevice* m_pDevice;
    UOutputDevice* m_pCanvas = nullptr;
};
