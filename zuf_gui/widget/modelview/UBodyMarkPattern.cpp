#include "UBodyMarkPattern.h"

#include <new>
#include <utility>

namespace
{
constexpr unsigned kThumbBackground = 0x010101;
constexpr int kHeader = 8;
constexpr short kMultiColour = 2;
} // namespace

UBodyMarkPattern::UBodyMarkPattern(std::vector<short> image)
    : std::vector<short>(std::move(image)), UBitPatternTransformerFacade(std::vector<short>::data())
{
}

UBodyMarkPattern::~UBodyMarkPattern() = default;

int UBodyMarkPattern::ImageLength(const short* image)
{
    if (image == nullptr)
        return 0;
    const int dots = image[0] > 0 ? image[0] : 0;
    return kHeader + dots * (image[1] == kMultiColour ? 4 : 2);
}

UBodyMarkPattern* UBodyMarkPattern::CopyOf(UBitPatternTransformerFacade& source)
{
    const short* data = source.GetBitMapData(kThumbBackground);
    if (data == nullptr)
        return nullptr;
    std::vector<short> image(data, data + ImageLength(data));
    return new (std::nothrow) UBodyMarkPattern(std::move(image));
}
