/*
 * Gives touch-panel controls their shared look and offers two file helpers, all without state of
 * its own. Painting and page-button methods are thin callers that choose the skin keys, while
 * PaintRule and SetPageButtonImages do the work. Colours and picture names are looked up at each
 * call through LayoutColour and ImageName, which fall back to 0 and an empty name when the skin
 * information is absent. Null controls and painters are left alone; some of the methods also
 * report a null argument.
 */
#include "UTouchPadTool.h"

#include "NLSTranslate.h"
#include "UButton.h"
#include "UButtonWithPtn.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "ULayoutInfoFileParser.h"
#include "UPageTab.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"

#include <string>

namespace
{
constexpr const char* kLightLine = "BORDER_3D_LIGHT_LINE";

unsigned LayoutColour(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? static_cast<unsigned>(layout->GetKeyValue(key, 0)) : 0u;
}

UString ImageName(const char* key)
{
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    return images != nullptr ? images->GetImageName(key) : UString();
}
} // namespace

void UTouchPadTool::ExamAndMakeDir(const char* path)
{
    ZUF_ASSERT(path);
    if (path == nullptr)
        return;
    const std::string text(path);
    const size_t cut = text.find_last_of("/\\");
    // A cut at 0, as in "/a.png", leaves only the root, so there is no folder to create.
    if (cut == std::string::npos || cut == 0)
        return;
    // Whatever follows the last separator counts as the file name: "data/img/a.png" and
    // "data/img/" both create "data/img", but "data/img" creates only "data".
    const std::string folder = text.substr(0, cut);
    UFsObj fs;
    if (!fs.IsDirExist(folder.c_str()))
        UFileUtil().RecurBuildDir(folder.c_str());
}

bool UTouchPadTool::ExamFileExist(const char* path)
{
    if (path == nullptr)
        return false;
    return UFsObj().IsFileExist(path);
}

// The shadow keys run from the inside outwards, and shadowCount must not exceed the length of the
// array.
void UTouchPadTool::PaintRule(UPainter* painter, int x1, int x2, int y, const char* const* shadows, int shadowCount)
{
    if (painter == nullptr)
        return;
    painter->SetPenColor(LayoutColour(kLightLine));
    painter->WriteHLine(x1, x2, y);
    for (int i = 0; i < shadowCount; ++i)
    {
        painter->SetPenColor(LayoutColour(shadows[i]));
        // With y = 100 and two shadows, the first pass draws 99 and 101, the second 98 and 102.
        painter->WriteHLine(x1, x2, y - 1 - i);
        painter->WriteHLine(x1, x2, y + 1 + i);
    }
}

void UTouchPadTool::PaintTouchPadPage3DHLine(UPainter* painter, int x1, int x2, int y)
{
    // The order matters: the first key colours the lines next to the light one.
    static const char* const kShadows[] = {"BORDER_3D_SHADOW_LINE2", "BORDER_3D_SHADOW_LINE"};
    PaintRule(painter, x1, x2, y, kShadows, 2);
}

void UTouchPadTool::PaintTouchPadPage3DHLine2(UPainter* painter, int x1, int x2, int y)
{
    static const char* const kShadows[] = {"BORDER_3D_SHADOW_LINE"};
    PaintRule(painter, x1, x2, y, kShadows, 1);
}

void UTouchPadTool::SetPageButtonImages(UButtonWithPtn* button, const char* caption, const char* normalKey,
                                        const char* disabledKey, const char* sinkKey)
{
    if (button == nullptr)
        return;
    // NLSTranslate takes a non-const pointer, but the callers pass string literals, so the text
    // must not be written through it.
    button->SetCaption(NLSTranslate(const_cast<char*>(caption)));
    // One lookup serves the normal, selected and mouse-over states, so these three cannot differ.
    const UString normal = ImageName(normalKey);
    button->SetPtnName(UWidget::STATE_NORMAL, normal.CStr());
    button->SetPtnName(UWidget::STATE_DISABLE, ImageName(disabledKey).CStr());
    button->SetPtnName(UWidget::STATE_SINK, ImageName(sinkKey).CStr());
    button->SetPtnName(UWidget::STATE_SELECTED, normal.CStr());
    button->SetPtnName(UWidget::STATE_FLOAT, normal.CStr());
}

void UTouchPadTool::SetNextTouchPadButtonImgNext(UButtonWithPtn* button)
{
    SetPageButtonImages(button, "Next Page#1", "TouchPadNextButton_Normal_Key", "TouchPadNextButton_Disabled_Key",
                        "TouchPadNextButton_Sink_Key");
}

void UTouchPadTool::SetNextTouchPadButtonImgPre(UButtonWithPtn* button)
{
    SetPageButtonImages(button, "Prev Page", "TouchPadPrevButton_Normal_Key", "TouchPadPrevButton_Disabled_Key",
                        "TouchPadPrevButton_Sink_Key");
}

void UTouchPadTool::SetTabSize(UPageTab* tab, int width, int height)
{
    if (tab == nullptr)
        return;
    // The normal size and the current size are set together, so that the two agree. The current
    // size is narrowed to short, so values above 32767 do not fit.
    tab->SetNormalWidth(width);
    tab->SetWidth(static_cast<short>(width));
    tab->SetNormalHeight(height);
    tab->SetHeight(static_cast<short>(height));
}

void UTouchPadTool::SetTitleFontSize(UWidget* widget)
{
    if (widget != nullptr)
        widget->SetTextFont("TouchPadTitle");
}

void UTouchPadTool::SetTouchPadButtonIcon(UButton* target, const char* name, UWidget::UWidgetState state)
{
    ZUF_ASSERT(target);
    if (target == nullptr)
        return;
    // The icon is loaded here only to measure it; the button receives it by name. If it cannot be
    // loaded, its width counts as 0 and the position is the middle of the button.
    const UImage* icon = UIconLib::Instance()->LoadIcon(UString(name != nullptr ? name : ""), true);
    const int iconWidth = icon != nullptr ? icon->Width() : 0;
    // A button 100 wide and an icon 40 wide give 30; an icon 120 wide gives -10.
    const int x = (target->GetWidth() - iconWidth) / 2;
    target->AddIcon(name, static_cast<short>(x), kIconMaskColour, state);
}
