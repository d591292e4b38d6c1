/*
 * Gives a quick-switch button its images, fonts and text offsets from one Look record, which both
 * constructors pass to ApplyLook. The setters can change single values afterwards. GetTextPosi
 * picks between the two stored offsets by the title passed to it, not by the stored title.
 */
#include "UTouchPadIPButton.h"

#include "NLSTranslate.h"

#include <vector>


UTouchPadIPButton::UTouchPadIPButton(UObject* parent, int id, int x, int y, int width, int height)
    : UQuickSwitchTouchPadButton(parent, id, x, y, width, height)
{
    // The last three numbers are the title margin 16, the offset without a title 46 and the offset
    // with one 34.
    static const Look look{"TouchPanel_IPButton1_", "UTouchPadIPButtonTitle", "UTouchPadIPButtonCaption",
                           URect(0, 0, 70, 24), 16, 46, 34};
    ApplyLook(look);
}

// Lets a derived class bring its own look in place of the default one.
UTouchPadIPButton::UTouchPadIPButton(UObject* parent, int id, int x, int y, int width, int height, const Look& look)
    : UQuickSwitchTouchPadButton(parent, id, x, y, width, height)
{
    ApplyLook(look);
}

void UTouchPadIPButton::ApplyLook(const Look& look)
{
    m_strTitleFont = look.titleFont;
    m_strCaptionFont = look.captionFont;
    m_nTitleMargin = look.titleMargin;
    m_TitleRect = look.titleRect;
    m_nOffsetWithoutTitle = look.offsetWithoutTitle;
    m_nOffsetWithTitle = look.offsetWithTitle;
    // The stem is completed per state: "TouchPanel_IPButton1_" gives
    // "TouchPanel_IPButton1_Normal_Press" for the sunk state.
    const std::string stem = look.imageStem;
    SetPasteImgName((stem + "Normal").c_str(), STATE_MAX);
    SetPasteImgName((stem + "Invalid").c_str(), STATE_DISABLE);
    SetPasteImgName((stem + "Normal_Press").c_str(), STATE_SINK);
    SetPasteImgName((stem + "Activated").c_str(), STATE_SELECTED);
    SetPasteImgName((stem + "Activated_Press").c_str(), STATE_SINK_SELECTED);
    SetTextAlign(Align_HCenter, Align_VCenter);
}

void UTouchPadIPButton::SetTitle(const std::string& title)
{
    // The translation table is searched with a writable copy.
    std::vector<char> text(title.begin(), title.end());
    // The characters were copied without a terminator, which the lookup needs as a C string.
    text.push_back('\0');
    const char* translated = NLSTranslate(text.data());
    m_strTitle = translated != nullptr ? translated : title;
}

// Only stored, without a repaint; the next GetTextPosi call uses the new values.
void UTouchPadIPButton::SetTextOffset(int withoutTitle, int withTitle)
{
    m_nOffsetWithoutTitle = withoutTitle;
    m_nOffsetWithTitle = withTitle;
}

UPoint UTouchPadIPButton::GetTextPosi(const UString& /*caption*/, const UString& title)
{
    // A null title counts as none. With the default look "A" gives y 34 and an empty title gives y
    // 46; the caption plays no part.
    const bool hasTitle = title.CStr() != nullptr && title.CStr()[0] != '\0';
    return UPoint(0, static_cast<short>(hasTitle ? m_nOffsetWithTitle : m_nOffsetWithoutTitle));
}
