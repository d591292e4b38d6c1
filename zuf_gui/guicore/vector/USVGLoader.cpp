#include "USVGLoader.h"

#include "U2DVectorRenderBase.h"
#include "U2DVectorRenderBuffer.h"
#include "U2DVectorRenderContext.h"
#include "U2DVectorScene.h"
#include "U2DVectorSvgParser.h"
#include "UDotSequenceBuilder.h"
#include "UImage.h"
#include "ULinear16PtsZoomStrategyEx.h"

#include <memory>

const uint32_t USVGLoader::SVG_TRANS_COLOR = 0;

namespace
{
constexpr int kMaxSide = 32767 / 2; // the doubled side is a signed 16-bit value
constexpr int16_t kMultiColour = 2;
} // namespace

UImage* USVGLoader::LoadImage(const char* path, int width, int height, double scaleX, double scaleY)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    U2DVectorScene scene;
    U2DVectorSvgParser parser(&scene);
    if (!parser.ParseFile(path))
        return nullptr;

    const int bigWidth = 2 * width, bigHeight = 2 * height;
    // Drawn straight into the picture that is then reduced; it starts
    // cleared to 0.
    UImage big(bigWidth, bigHeight, nullptr, IMG_RGB_ALPHA, bigWidth);
    U2DVectorRenderBuffer buffer(big.Data(), bigWidth, bigHeight);
    U2DVectorRenderBase pen(&buffer);
    U2DVectorRenderContext context(&pen);
    for (size_t i = 0; i < scene.AttributesCount(); ++i)
        scene.AttributesAt(i)->transform.Scale(2 * scaleX, 2 * scaleY);
    for (size_t i = 0; i < scene.PathCount(); ++i)
        context.RenderPath(*scene.PathAt(i), *scene.AttributesAt(i));

    return ULinear16PtsZoomStrategyEx().Zoom(nullptr, &big, static_cast<short>(width), static_cast<short>(height));
}

int16_t* USVGLoader::LoadShortArray(const char* path, int width, int height, double scaleX, double scaleY)
{
    std::unique_ptr<UImage> image(LoadImage(path, width, height, scaleX, scaleY));
    if (!image)
        return nullptr;
    return UDotSequenceBuilder::Build(
        image.get(), 4, kMultiColour, "index/COUNT_OF_BIT < SHORT_MAX_VALUE",
        [](uint32_t pixel) { return (pixel & 0xFFFFFF) != SVG_TRANS_COLOR && (pixel >> 24) != 0; },
        UDotSequenceBuilder::WriteColourDot);
}
