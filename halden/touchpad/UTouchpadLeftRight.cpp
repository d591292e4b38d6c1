#include "UTouchpadLeftRight.h"

#include "UClickNodeT.h"
#include "UException.h"

#include <string>

namespace
{
void Skin(UWidget* arrow, const char* side)
{
    const std::string stem = std::string("TouchPanel_TabBt_") + side + "_";
    arrow->SetPasteImgName((stem + "Normal").c_str(), UWidget::STATE_NORMAL);
    arrow->SetPasteImgName((stem + "Invalid").c_str(), UWidget::STATE_DISABLE);
    arrow->SetPasteImgName((stem + "Press").c_str(), UWidget::STATE_SINK);
    arrow->SetPasteImgName((stem + "Normal").c_str(), UWidget::STATE_FLOAT);
    arrow->SetPasteImgName((stem + "Normal").c_str(), UWidget::STATE_SELECTED);
}
} // namespace

UTouchpadLeftRight::UTouchpadLeftRight(UObject* parent, int id, int x, int y, int width, int height,
                                       UCtrlAbstractFactory* factory, short gap)
    : ULeftRight(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                 static_cast<short>(height), factory, gap)
{
    // The arrows the base made from the factory, at (0, 0) and right of the
    // gap, each half of the width less the gap, take the panel's images.
    if (GetLeft() == nullptr)
        UException::Assert("m_pLeft", "", __FILE__, __LINE__);
    else
        Skin(GetLeft(), "Lt");
    if (GetRight() == nullptr)
        UException::Assert("m_pRight", "", __FILE__, __LINE__);
    else
        Skin(GetRight(), "Rt");
}
