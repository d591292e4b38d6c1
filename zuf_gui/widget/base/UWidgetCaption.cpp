// The caption side of UWidget: text, font, margins, alignment and where the
// delegates draw the caption.
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAbstractUIDelegate.h"
#include "UCursor.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UFontManager.h"
#include "UImageInfoFileParser.h"
#include "UMultiText.h"
#include "UUIFontGroup.h"
#include "UWidget.h"
#include "UWidgetPrivate.h"
#include "UZufGuiConfigManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

// Holds a widget's caption text, font, alignment and margins in its private data, works out from
// them where the text is drawn, and can show the caption whole in a popup. New text passes through
// ReallocCaption, which keeps the full caption, the visible caption, the length and the measured
// size in step and tells SetCaption whether to repaint. GetTextPosi turns alignment, border,
// margins and corner radii into a start point, which the popup code uses again to line its text up
// with the caption. The widget holds at most one popup: DisplayMouseHabitatCaptionComplete removes
// the previous one before it builds the next, and HideMouseHabitatCaption deletes it.
void UWidget::SetCaption(const UString& caption)
{
    if (ReallocCaption(caption))
        Repaint();
}

void UWidget::SetCaption(const char* caption)
{
    // Null counts as the empty text, so it clears the caption.
    SetCaption(UString(caption != nullptr ? caption : ""));
}

// Reads the number at the start of the caption with atoi: "12px" gives 12, and a text with no
// leading number gives 0. The result is true in each case, so it says nothing about the text.
bool UWidget::GetValue(int* value)
{
    ZUF_ASSERT(value);
    if (value != nullptr)
        *value = std::atoi(GetCaption());
    return true;
}

// Works as the int overload does, with atof: "2.5 mm" gives 2.5. A null pointer is reported and
// nothing is written.
bool UWidget::GetValue(float* value)
{
    ZUF_ASSERT(value);
    if (value != nullptr)
        *value = static_cast<float>(std::atof(GetCaption()));
    return true;
}

void UWidget::SetValue(int value)
{
    SetCaption(UString(std::to_string(value).c_str()));
}

// Shows value with count digits after the point, so 2.5 with count 2 becomes "2.50". A count of 10
// or more is reported and leaves the caption as it was.
void UWidget::SetValue(float value, unsigned count)
{
    ZUF_ASSERT(count < 10);
    // A precision of two digits would print no number at all.
    if (count >= 10)
        return;
    char text[64];
    // The longest float has 39 digits before the point; with a sign, the point, 9 decimals and the
    // closing zero that makes 51 characters, which fits in the 64. Raising the limit on count
    // means checking this sum again.
    std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(count), static_cast<double>(value));
    SetCaption(text);
}

// Stores the text without repainting and returns whether the caller should repaint. False comes
// back just for a non-empty text equal to the current one.
bool UWidget::ReallocCaption(const UString& caption)
{
    UWidgetPrivate& d = *m_pPrivate;
    if (!caption.IsEmpty())
    {
        // An unchanged text leaves the visible caption alone too, so a text put there by
        // SetVisibleCaption survives setting the same caption again.
        if (caption.Compare(d.m_strCaption) == 0)
            return false;
        d.m_nCaptionLength = static_cast<int16_t>(caption.Length());
        d.m_strCaption = caption;
        d.m_strVisibleCaption = caption;
        // The stored size belongs to the old text, and CaptionWidth and CaptionHeight read it
        // without measuring.
        d.m_CaptionDim.Invalidate();
        return true;
    }
    if (!d.m_strCaption.IsEmpty())
    {
        d.m_strCaption = UString();
        d.m_strVisibleCaption = UString();
        d.m_nCaptionLength = 0;
        d.m_CaptionDim.Invalidate();
    }
    return true;
}

// Sets the full caption alone: the visible caption, the length and the measured size stay as they
// are, and no repaint is asked for. Use SetCaption when these have to follow.
void UWidget::InitCaption(const UString& caption)
{
    m_pPrivate->m_strCaption = caption;
}

// The pointer leads into the stored string, so do not keep it across a change of the caption.
const char* UWidget::GetCaption()
{
    return m_pPrivate->m_strCaption.CStr();
}

const char* UWidget::GetVisibleCaption()
{
    return m_pPrivate->m_strVisibleCaption.CStr();
}

const UString& UWidget::GetCaptionImp() const
{
    return m_pPrivate->m_strCaption;
}

const UString& UWidget::GetVisibleCaptionImp() const
{
    return m_pPrivate->m_strVisibleCaption;
}

// Replaces just the text that is shown; GetCaption still returns the full one. The next SetCaption
// with a different text overwrites it.
void UWidget::SetVisibleCaption(const UString& caption)
{
    m_pPrivate->m_strVisibleCaption = caption;
}

short UWidget::GetCapBufSize() const
{
    return m_pPrivate->m_nCaptionLength;
}

void UWidget::SetCapBufSize(short size)
{
    m_pPrivate->m_nCaptionLength = size;
}

// Returns the stored width and measures nothing, so after a caption change it has meaning once a
// new size has been stored.
int UWidget::CaptionWidth()
{
    return m_pPrivate->m_CaptionDim.Width();
}

int UWidget::CaptionHeight()
{
    return m_pPrivate->m_CaptionDim.Height();
}

// Returns where text starts, in the same coordinates as GetPosi. For a widget at (100, 50) of 200
// by 40 with a border and a glyph height of 16, centred text 60 wide starts at x = 100 + (200 -
// 60) / 2 = 170 and y = 50 + 1 + (40 - 2 - 16) / 2 = 62. Without a font, both the glyph height and
// the text width count as 0.
UPoint UWidget::GetTextPosi(const UString& text)
{
    const UWidgetPrivate& d = *m_pPrivate;
    const UPoint& posi = *GetPosi();
    const int x0 = posi.GetX();
    const int y0 = posi.GetY();
    const int w = GetWidth();
    const int h = GetHeight();
    const int b = d.m_eBorderStyle != 0 ? 1 : 0;
    UFontDescriptor* font = d.m_pTextFont;
    const int glyph = font != nullptr ? font->MaxGlyphHeight() : 0;

    int y = y0 + b;
    switch (d.m_eTextVAlign)
    {
    case Align_Top: y = y0 + b + d.m_nTextVMargin; break;
    case Align_VCenter: y = y0 + b + (h - 2 * b - glyph) / 2; break;
    case Align_Bottom: y = y0 + b + (h - 2 * b - glyph) - d.m_nTextVMargin; break;
    default: ZUF_ASSERT(false); break;
    }

    // Text must clear a rounded corner, so the larger of margin and radius counts: margin 4 with
    // radius 10 starts the text 10 in from the border.
    const int left = std::max<int>(d.m_nTextLeftMargin, LeftCornerRadius());
    const int right = std::max<int>(d.m_nTextRightMargin, RightCornerRadius());
    // Only centred and right-aligned text needs its width.
    auto textWidth = [&]() { return font != nullptr ? font->GetStringDim(text).width : 0; };
    int x = x0 + b;
    switch (d.m_eTextHAlign)
    {
    case Align_Left: x = x0 + b + left; break;
    case Align_HCenter: x = x0 + (w - textWidth()) / 2; break;
    case Align_Right: x = x0 + w - textWidth() - right - b; break;
    default: ZUF_ASSERT(false); break;
    }
    // Keeps the start inside the widget when the text is wider than it. Centred text 300 wide in a
    // widget 200 wide at x = 100 would start at 50 and is moved to 100, so its beginning stays
    // readable.
    x = std::min(x0 + w - b, std::max(x0, x));
    return UPoint(static_cast<short>(x), static_cast<short>(y));
}

// The width left for text. A rounded corner takes the place of the margin on its side, and centred
// text gives up just the border. With width 200, border 2, left margin 5 and right radius 8,
// left-aligned text gets 200 - 4 - 5 - 8 = 183 and centred text 196.
int UWidget::UserAreaWidth()
{
    const UWidgetPrivate& d = *m_pPrivate;
    const int t = d.m_bHasBorder ? d.m_nBorderThickness : 0;
    const int w = GetWidth();
    const int leftRadius = LeftCornerRadius();
    const int rightRadius = RightCornerRadius();
    const int left = leftRadius > 0 ? leftRadius : d.m_nTextLeftMargin;
    const int right = rightRadius > 0 ? rightRadius : d.m_nTextRightMargin;
    switch (d.m_eTextHAlign)
    {
    case Align_Left:
    case Align_Right: return w - 2 * t - left - right;
    case Align_HCenter: return w - 2 * t;
    default: ZUF_ASSERT(false); return w - 2 * t;
    }
}

void UWidget::SetTextAlign(UTextHAlign h, UTextVAlign v)
{
    UWidgetPrivate& d = *m_pPrivate;
    if (d.m_eTextHAlign == h && d.m_eTextVAlign == v)
        return;
    d.m_eTextHAlign = h;
    d.m_eTextVAlign = v;
    Repaint();
}

UTextHAlign UWidget::GetTextHAlign() const
{
    return m_pPrivate->m_eTextHAlign;
}

UTextVAlign UWidget::GetTextVAlign() const
{
    return m_pPrivate->m_eTextVAlign;
}

// A right margin of -1 stands for the same as the left, so (6, -1) sets 6 on both sides.
void UWidget::SetTextHMargin(short left, short right)
{
    m_pPrivate->m_nTextLeftMargin = left;
    m_pPrivate->m_nTextRightMargin = right == -1 ? left : right;
    Repaint();
}

short UWidget::GetTextLeftMargin() const
{
    return m_pPrivate->m_nTextLeftMargin;
}

short UWidget::GetTextRightMargin() const
{
    return m_pPrivate->m_nTextRightMargin;
}

short UWidget::GetTextVMargin() const
{
    return m_pPrivate->m_nTextVMargin;
}

// Unlike SetTextHMargin this asks for no repaint; a caller that needs the change on screen must
// ask for one.
void UWidget::SetTextVMargin(short margin)
{
    m_pPrivate->m_nTextVMargin = margin;
}

void UWidget::InitTextLeftMargin(short margin)
{
    m_pPrivate->m_nTextLeftMargin = margin;
}

// Installs the two faces into the descriptor the widget owns and switches to it, leaving a shared
// descriptor set earlier untouched. Without a font manager the current font stays.
void UWidget::SetTextFont(const UFontAttribute& ascii, const UFontAttribute& ext)
{
    UFontManager* manager = RudevUrudev::GetSystemFontMgr();
    if (manager == nullptr)
        return;
    m_pPrivate->m_pTextFont = &m_pPrivate->m_OwnFont;
    manager->InstallFont(ascii, ext, &m_pPrivate->m_OwnFont, false);
    OnTextFontChanged();
}

// Looks up both faces of a named font group and hands them to the overload above. A null name or a
// missing font manager leaves the font unchanged.
void UWidget::SetTextFont(const char* group_name)
{
    ZUF_ASSERT(group_name);
    if (group_name == nullptr || RudevUrudev::GetSystemFontMgr() == nullptr)
        return;
    UUIFontGroup* groups = UUIFontGroup::Instance();
    SetTextFont(groups->GetGroupAscFont(group_name), groups->GetGroupExtFont(group_name));
}

void UWidget::SetTextFont(UFontDescriptor* font)
{
    ZUF_ASSERT(font);
    // A null font would be read by the next measurement: keep the current.
    if (font == nullptr)
        return;
    // The pointer is kept and nothing is copied, so the descriptor must live as long as the widget
    // measures or draws with it.
    m_pPrivate->m_pTextFont = font;
    Repaint();
}

UFontDescriptor* UWidget::GetTextFont() const
{
    return m_pPrivate->m_pTextFont;
}

int UWidget::GetCaptionShowMode() const
{
    return m_pPrivate->m_eCaptionShowMode;
}

void UWidget::SetCaptionShowMode(TextShowMode mode)
{
    m_pPrivate->m_eCaptionShowMode = mode;
}

// --- whether the caption fits ---------------------------------------------------------

bool UWidget::MouseHabitatCaptionCanBeDisplayComplete()
{
    // State 0 means not yet asked, 1 that the caption fits and 2 that it does not. The delegate is
    // asked just in state 0; without a delegate the state stays 0, the answer is false, and the
    // next call asks again.
    if (m_pPrivate->m_nCaptionCompleteState == 0)
    {
        if (UAbstractUIDelegate* delegate = GetUIDelegate())
            SetMouseHabitatCaptionCanBeDisplayComplete(delegate->MouseHabitatCaptionCanBeDisplayComplete(this));
    }
    return m_pPrivate->m_nCaptionCompleteState == 1;
}

void UWidget::SetMouseHabitatCaptionCanBeDisplayComplete(bool complete)
{
    m_pPrivate->m_nCaptionCompleteState = complete ? 1 : 2;
}

void UWidget::InitMouseHabitatCaptionCanBeDisplayComplete()
{
    // Forgets the stored answer, so the next query goes to the delegate again.
    m_pPrivate->m_nCaptionCompleteState = 0;
}

int UWidget::GetCaptionCompleteState() const
{
    return m_pPrivate->m_nCaptionCompleteState;
}

void UWidget::GetMouseHabitatCaption(UString& out)
{
    out = m_pPrivate->m_strVisibleCaption;
}

// --- the caption shown whole ------------------------------------------------------------

namespace
{
// The popup's inner vertical margin, above and below the lines.
constexpr int kPopupVMargin = 4;
// The gap left between the cursor and a popup flipped to its other side.
constexpr int kCursorGap = 2;
// Where a popup that would start off the screen starts instead.
constexpr int kScreenInset = 5;

// The screen a widget shows on, else the main screen.
UAbstractScreen* ScreenOf(UGraphObject* widget)
{
    if (auto* screen = dynamic_cast<UAbstractScreen*>(widget->GetScreen()))
        return screen;
    return RudevUrudev::GetScreen();
}

// Puts a popup at a screen point, whatever its parent's place.
void MovePopupTo(UMultiText* popup, int x, int y)
{
    // SetPosi is given a place relative to the parent, so the parent's own position is taken off.
    // For screen point (300, 200) and a parent at (10, 20) it gets (290, 180).
    UPoint origin(0, 0);
    if (auto* object = static_cast<UObject*>(popup->Parent()); object != nullptr && object->IsGraphObject())
        origin = *static_cast<UGraphObject*>(object)->GetPosi();
    popup->SetPosi(static_cast<short>(x - origin.GetX()), static_cast<short>(y - origin.GetY()));
}
} // namespace

// Builds a popup on the screen's topmost layer, sized to its text but neither placed nor shown.
// The caller must keep the pointer and delete it; null comes back when there is no layer.
UMultiText* UWidget::BuildTextPopup(UAbstractScreen* screen, UFontDescriptor* font, int maxWidth,
                                    const UString& text, short left, short right)
{
    UGraphObject* layer = screen != nullptr ? screen->GetTopmostLayer() : nullptr;
    ZUF_ASSERT(layer);
    if (layer == nullptr)
        return nullptr;
    auto* popup = new UMultiText(layer, -1, 0, 0, 0, 0);
    int height = 0;
    int widest = 0;
    if (font != nullptr)
    {
        const std::string all = text.CStr() != nullptr ? text.CStr() : "";
        size_t start = 0;
        // Measures line by line, since each line break starts a new row. "ab\ncd" gives two rows,
        // a trailing break adds an empty one, and an empty text still counts as one.
        while (true)
        {
            const size_t end = all.find('\n', start);
            const std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const int width = font->GetStringDim(line.c_str()).width;
            // A line wider than maxWidth is measured as wrapped text and may add several rows.
            // With maxWidth 100, a line of 60 adds one LineHeight, while a line of 150 adds the
            // height its wrapped form needs.
            if (width > maxWidth)
            {
                short wrappedWidth = 0;
                short wrappedHeight = 0;
                font->TryTextSize(0, 0, maxWidth, SHRT_MAX, line.c_str(), 0, wrappedWidth, wrappedHeight);
                height += wrappedHeight;
                widest = std::max<int>(widest, wrappedWidth);
            }
            else
            {
                height += font->LineHeight();
                widest = std::max(widest, width);
            }
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    popup->SetCornerEnable(MaxCornerDirectionNum, false);
    popup->SetCaption(text);
    popup->SetBorderStyle(3, 1);
    popup->SetMouseTransparent(true);
    popup->SetTransparentToParent(true);
    popup->SetForcePaintBackGround(true);
    popup->SetUiStyle(UI_STYLE_IMAGE);
    // The popup has to draw with the font that was measured, or its size would not match its text.
    if (font != nullptr)
        popup->SetTextFont(font);
    popup->SetTextHMargin(left, right);
    popup->SetHasBorder(false);
    // The margins come on top of the text, so the widest line keeps its full room: 120 with
    // margins of 6 gives 132. Three rows of 14 give a height of 42 + 8 = 50.
    popup->SetWidth(static_cast<short>(widest + left + right));
    popup->SetHeight(static_cast<short>(height + 2 * kPopupVMargin));
    return popup;
}

void UWidget::EnableToDisplayCaptionComplete(bool enable)
{
    m_pPrivate->m_bDisplayCaptionComplete = enable;
}

bool UWidget::GetDisplayCaptionComplete() const
{
    return m_pPrivate->m_bDisplayCaptionComplete;
}

void UWidget::EnableToDisplayCaptionShroudWidget(bool enable)
{
    m_pPrivate->m_bCaptionShroudWidget = enable;
}

void UWidget::DisplayMouseHabitatCaptionComplete()
{
    UWidgetPrivate& d = *m_pPrivate;
    // Removes the popup of an earlier call first; otherwise its pointer would be overwritten below
    // and nothing would delete it.
    HideMouseHabitatCaption();
    UAbstractScreen* screen = ScreenOf(this);
    if (screen == nullptr)
        return;
    UString text;
    GetMouseHabitatCaption(text);
    const UPoint at = GetTextPosi(text);
    const int x0 = GetPosi()->GetX();
    const int y0 = GetPosi()->GetY();
    // The text's offset inside the widget becomes the popup's side margins, so a popup placed at
    // the widget's x starts its text exactly where the caption starts.
    const int d_x = at.GetX() - x0;
    const int textDy = at.GetY() - y0;
    UMultiText* popup = BuildTextPopup(screen, d.m_pTextFont, screen->GetWidth() - x0 - d_x, text,
                                       static_cast<short>(d_x), static_cast<short>(d_x));
    if (popup == nullptr)
        return;
    d.m_pCaptionCompletePopup = popup;
    if (d.m_bCaptionShroudWidget)
    {
        // Over the widget, its text exactly over the widget's caption.
        popup->SetBorderStyle(0, 0);
        // A popup lower than the widget would leave part of it uncovered, so it is stretched to
        // the widget's height and its text moved down to the caption's row.
        if (GetHeight() > popup->GetHeight())
        {
            popup->SetHeight(GetHeight());
            popup->SetTextVMargin(static_cast<short>(textDy));
        }
        int top = y0;
        const int excess = top + popup->GetHeight() + textDy - screen->GetHeight();
        if (excess > 0)
            top -= excess;
        MovePopupTo(popup, x0, top);
    }
    else
    {
        PlaceCaptionPopupAtCursor(popup, screen);
        popup->SetBorderStyle(3, 1);
    }
    UImageInfoFileParser* info = UZufGuiConfigManager::GetImageInfoFile();
    const UString image = info != nullptr ? info->GetImageName("TipToDisplayComplete_Key") : UString();
    popup->SetPasteImgName(image.IsEmpty() ? nullptr : image.CStr(), STATE_MAX);
    popup->Show();
}

// Places the popup right of and below the cursor, and flips it to the other side on each axis
// where it would leave the screen. On a screen 800 wide, with the cursor at x = 700 and 16 wide, a
// popup of 120 would end at 836, so it starts at 700 - 120 - 2 = 578.
void UWidget::PlaceCaptionPopupAtCursor(UMultiText* popup, UAbstractScreen* screen)
{
    UCursor* cursor_posi = screen->GetCursor();
    ZUF_ASSERT(cursor_posi);
    if (cursor_posi == nullptr)
    {
        // Without a cursor the widget's own corner is the only place known.
        MovePopupTo(popup, GetPosi()->GetX(), GetPosi()->GetY());
        return;
    }
    const int cx = cursor_posi->GetPosiX();
    const int cy = cursor_posi->GetPosiY();
    const int w = popup->GetWidth();
    const int h = popup->GetHeight();
    int x = cx + cursor_posi->BoxBound().Width();
    int y = cy + cursor_posi->BoxBound().Height();
    if (x + w > screen->GetWidth())
        x = cx - w - kCursorGap;
    if (y + h > screen->GetHeight())
        y = cy - h - kCursorGap;
    // A flipped popup larger than the room before the cursor gets a negative start and is set to
    // the inset. The beginning of its text then stays on the screen.
    MovePopupTo(popup, x < 0 ? kScreenInset : x, y < 0 ? kScreenInset : y);
}

void UWidget::HideMouseHabitatCaption()
{
    UMultiText* popup = m_pPrivate->m_pCaptionCompletePopup;
    // The member is cleared before the delete, so code that runs during the destruction finds no
    // popup here. With no popup the delete does nothing.
    m_pPrivate->m_pCaptionCompletePopup = nullptr;
    delete popup;
}
