/*
 * Chooses a sample frame's decorator from the finder name and the active flag. These settle a kind
 * and whether the line is doubled; the kind then picks the decorator class and the colour key, and
 * the layout file supplies the colour and line width. The decorator is made with new and handed to
 * the caller.
 */
#include "U2DScanViewRegionDecorateBuilder.h"

#include "ULayoutInfoFile.h"

namespace {

enum class Kind { Dragging, Sizing, Inactive };

} // namespace

UScanViewRegionDecorate::UDecorator* U2DScanViewRegionDecorateBuilder::Build(
    const std::string& name, bool active, UBitPattern* pattern, UScanViewRegion* region, U2DScanPhysicalRange* range,
    UCoordiConvert* convert, UCoordiConvert* clipConvert)
{
    // These defaults also serve a name not listed below: it gets an inactive decorator of normal
    // width, whatever the active flag says.
    Kind kind = Kind::Inactive;
    bool wide = false;
    if (name == "SampleFramePosi" || name == "SampleFrameRotate") {
        kind = active ? Kind::Dragging : Kind::Inactive;
    } else if (name == "SampleFrameSize") {
        kind = active ? Kind::Sizing : Kind::Inactive;
    } else if (name == "SampleFramePosiLocalEnhance") {
        kind = active ? Kind::Dragging : Kind::Inactive;
        wide = true;
    } else if (name == "SampleFrameSizeLocalEnhance") {
        kind = active ? Kind::Sizing : Kind::Inactive;
        wide = true;
    } else if (name == "BLocalImgEnhance_Freeze") {
        // Only the width is set, so this finder stays inactive even when the active flag is true.
        wide = true;
    }
    ULayoutInfoFile* layout = ULayoutInfoFile::GetInstance();
    const int colour = layout->GetKeyValue(kind == Kind::Inactive ? "VIEW_FINDER_INACTIVE_COLOR"
                                                                  : "VIEW_FINDER_ACTIVE_COLOR");
    UScanViewRegionDecorate::UDecorator* decorator = nullptr;
    // The cases cover every Kind, so decorator is set before SetLineWidth; a new Kind needs a case
    // here.
    switch (kind) {
    case Kind::Dragging:
        decorator = new UScanViewRegionDecorate::UDragging(pattern, region, range, convert, clipConvert, colour);
        break;
    case Kind::Sizing:
        decorator = new UScanViewRegionDecorate::USizing(pattern, region, range, convert, clipConvert, colour);
        break;
    case Kind::Inactive:
        decorator = new UScanViewRegionDecorate::UInactive(pattern, region, range, convert, clipConvert, colour);
        break;
    }
    const int width = layout->GetKeyValue("MARK_LINE_WIDTH");
    // With a MARK_LINE_WIDTH of 2, a wide frame is drawn at 4.
    decorator->SetLineWidth(wide ? 2 * width : width);
    return decorator;
}
