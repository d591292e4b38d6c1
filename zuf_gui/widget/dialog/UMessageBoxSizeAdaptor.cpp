#include "UMessageBoxSizeAdaptor.h"

#include "UException.h"
#include "UMessageBoxLayout.h"
#include "UPainter.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

#include <string>

URect UMessageBoxSizeAdaptor::s_Rect;

namespace
{
// Room around the text, split evenly between the sides.
constexpr int kFrame = 30;
// Room added to the wrapped text's height.
constexpr int kTextPad = 10;
} // namespace

const URect& UMessageBoxSizeAdaptor::Adaptive(const char* text, const UFontDescriptor* font, bool touch)
{
    if (text == nullptr)
    {
        UException::Assert("text", "", __FILE__, __LINE__);
        text = "";
    }
    const int minWidth = UMessageBoxLayout::Key(touch ? "GeneralTouchDlgTextMinWidth" : "GeneralDlgTextMinWidth");
    const int maxWidth = UMessageBoxLayout::Key(touch ? "GeneralTouchDlgTextMaxWidth" : "GeneralDlgTextMaxWidth");
    const int minHeight = UMessageBoxLayout::Key(touch ? "GeneralTouchDlgTextMinHeight" : "GeneralDlgTextMinHeight");
    const int maxHeight = UMessageBoxLayout::Key(touch ? "GeneralTouchDlgTextMaxHeight" : "GeneralDlgTextMaxHeight");

    int wrappedWidth = 0;
    int wrappedHeight = 0;
    const std::string wrapped = UPainter::TextCut(minWidth, wrappedWidth, wrappedHeight, text, font, false);
    int h = wrappedHeight + kTextPad;
    int width = minWidth;
    int height = minHeight;
    if (h > minHeight && h <= maxHeight)
    {
        height = h;
        width = wrapped == text ? minWidth : wrappedWidth;
    }
    else if (h > maxHeight)
    {
        UPainter::TextCut(maxWidth, wrappedWidth, wrappedHeight, text, font, false);
        h = wrappedHeight + kTextPad;
        width = maxWidth;
        if (h <= minHeight)
        {
            UException::Assert("false", "", __FILE__, __LINE__);
            height = h;
        }
        else
        {
            height = h > maxHeight ? maxHeight : h;
        }
    }
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int x = (layout->GetScreenWidth() - width - kFrame) / 2;
    const int y = (layout->GetScreenHeight() - height - kFrame) / 2;
    s_Rect = URect(x, y, x + width + kFrame, y + height + kFrame);
    return s_Rect;
}
