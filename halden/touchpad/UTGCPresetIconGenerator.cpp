/*
 * Turns eight gains into a polyline on a newly allocated icon, using geometry read from the layout
 * file. The chosen look is kept in m_bLayout1 and selects the prefix of each key, so Draw sets it
 * before its first lookup and PointX and PointY answer for the look of the latest Draw.
 */
#include "UTGCPresetIconGenerator.h"

#include "UTGCPresetButton.h"

#include "UException.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "ULayoutInfoFile.h"
#include "UPainter.h"
#include "URect.h"
#include "URegion.h"

#include <algorithm>
#include <string>

UTGCPresetIconGenerator* UTGCPresetIconGenerator::Instance()
{
    static UTGCPresetIconGenerator instance;
    return &instance;
}

int UTGCPresetIconGenerator::Key(const char* suffix) const
{
    std::string key = m_bLayout1 ? "TouchPanel_TGCButton1_" : "TouchPanel_TGCButton2_";
    key += suffix;
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key.c_str());
}

int UTGCPresetIconGenerator::PointX(int value) const
{
    const int margin = Key("MARGIN_X");
    // With a width of 120 and a margin of 10, gain 0 gives 10, gain 50 gives 60 and gain 100 gives
    // 110, the right margin.
    return margin + (Key("W") - 2 * margin) * value / 100;
}

int UTGCPresetIconGenerator::PointY(int index) const
{
    return Key(("LINE_Y_" + std::to_string(index)).c_str());
}

UImage* UTGCPresetIconGenerator::CreateEmptyIcon(int width, int height) const
{
    UImage* image = nullptr;
    // A width or height that is not positive leaves the pointer null, which is reported and makes
    // Draw return null.
    if (width > 0 && height > 0)
        image = new UImage(width, height, nullptr, IMG_RGB_ALPHA, 0);
    if (image == nullptr)
        UException::Assert("p_image", "", __FILE__, __LINE__);
    return image;
}

UImage* UTGCPresetIconGenerator::Draw(const int* values, int count, bool layout1, int pen)
{
    constexpr int kItems = UTGCPresetButton::TGC_ITEM_NUM_MAX;
    if (count != kItems)
        UException::Assert("UTGCPresetButton::TGC_ITEM_NUM_MAX == item_num", "", __FILE__, __LINE__);
    // Never read past what the caller passed.
    int gains[kItems];
    std::fill(gains, gains + kItems, UTGCPresetButton::kDefaultGain);
    if (values != nullptr)
        std::copy(values, values + std::clamp(count, 0, kItems), gains);

    m_bLayout1 = layout1;
    // The geometry of the look, read once for the whole curve.
    const int width = Key("W");
    const int height = Key("H");
    const int lineWidth = Key("LINE_W");
    const int margin = Key("MARGIN_X");
    UImage* icon = CreateEmptyIcon(width, height);
    if (icon == nullptr)
        return nullptr;
    int xs[kItems];
    int ys[kItems];
    for (int i = 0; i < kItems; ++i)
    {
        // The same formula as PointX, with the width and margin already read so that they are not
        // looked up again for each row.
        xs[i] = margin + (width - 2 * margin) * gains[i] / 100;
        ys[i] = PointY(i);
    }
    UImageDevice device(icon);
    // The painter is given the address of this region, so the region is declared first and
    // outlives it.
    const URegion whole(URect(0, 0, icon->Width(), icon->Height()));
    UPainter painter(&device, &device, &whole, 0, 0, &whole);
    // Any pen number other than 1 draws in the normal colour.
    painter.SetPenColor(pen == 1 ? kDisabledPen : kNormalPen);
    // Point 0 opens the path and the loop adds seven segments. If the path cannot be started, the
    // icon is still returned, without a curve.
    if (painter.StartWritePath(lineWidth, xs[0], ys[0]))
    {
        for (int i = 1; i < kItems; ++i)
            painter.WriteLineTo(xs[i], ys[i]);
        painter.EndWritePath();
    }
    return icon;
}
