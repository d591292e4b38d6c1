/*
 * Builds a row of colour buttons from a list of colours and keeps one of them selected. Init lays
 * out the buttons from the layout file's sizes; afterwards a release on a button arrives as a
 * child request, and the palette selects that button and mails its colour to the parent. Selection
 * from code takes the same path through Select but stops before the mail. The button vector and
 * the current index are shared state: the index is -1 while there are no buttons.
 */
#include "UColorPaletteWidget.h"

#include "UChildMessage.h"
#include "UColorPalettButton.h"
#include "UColorPaletteWidgetUIDel.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"

#include <cstdint>

namespace
{
constexpr int kPaletteMailQueue = 32;

// Paste images of a palette button by widget state; every state first.
constexpr struct
{
    const char* name;
    UWidget::UWidgetState state;
} kPaletteButtonImages[] = {
    {"TouchPanel_ButtonColor_Normal", UWidget::STATE_MAX},
    {"TouchPanel_ButtonColor_Invalid", UWidget::STATE_DISABLE},
    {"TouchPanel_ButtonColor_Normal_Press", UWidget::STATE_SINK_SELECTED},
    {"TouchPanel_ButtonColor_Activated_Press", UWidget::STATE_SELECTED},
    {"TouchPanel_ButtonColor_Activated", UWidget::STATE_ACTIVE},
};

int PaletteLayoutKey(const char* key)
{
    ULayoutInfoFileParser* layout = UZufGuiConfigManager::GetLayoutInfoFile();
    return layout != nullptr ? layout->GetKeyValue(key, 0) : 0;
}
} // namespace

UColorPaletteWidget::UColorPaletteWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_nCurrentIndex(-1)
{
    SetTransparent(true);
    CreateChildMailQueue(kPaletteMailQueue);
    SetUserDefUIDelegate(new UColorPaletteWidgetUIDel);
}

UColorPaletteWidget::~UColorPaletteWidget()
{
    // This runs before the base destructor, so the buttons go while the palette's own members
    // still exist.
    for (UColorPalettButton* button : m_Buttons)
        delete button;
    m_Buttons.clear();
}

void UColorPaletteWidget::HandleChildMessage(UChildMessage* mail)
{
    UWidget::HandleChildMessage(mail);
}

// A release carries the sending button's address in LParam, and the button is found by comparing
// addresses. A release from an object outside m_Buttons ends here without selection or mail; other
// requests go to the base.
void UColorPaletteWidget::HandleChildRequest(UChildMessage* request)
{
    if (request->Message != REQ_LB_UP)
    {
        UWidget::HandleChildRequest(request);
        return;
    }
    const auto* sender = reinterpret_cast<const UObject*>(static_cast<intptr_t>(request->LParam));
    for (size_t i = 0; i < m_Buttons.size(); ++i)
    {
        if (m_Buttons[i] != sender)
            continue;
        Select(static_cast<int>(i));
        // The colour is read from the button at this moment, so a swatch recoloured since Init
        // mails its present colour. Being unsigned, it widens without sign extension.
        MailToParent(MAIL_COLOR_PALETTE_PICKED, static_cast<long long>(m_Buttons[i]->GetBgColor()));
        return;
    }
}

void UColorPaletteWidget::Init(std::vector<unsigned>& colours)
{
    m_Buttons.clear();
    m_nCurrentIndex = -1;
    if (colours.empty())
        return;
    const int n = static_cast<int>(colours.size());
    const int bw = PaletteLayoutKey("UColorPaletteWidget_BTN_WIDTH");
    const int bh = PaletteLayoutKey("UColorPaletteWidget_BTN_HEIGHT");
    // Each button is followed by one gap. With a width of 400 and four buttons of 80, the gap is
    // (400 - 320) / 4 = 20 and the buttons start at 0, 100, 200 and 300.
    const int gap = (GetWidth() - n * bw) / n;
    for (int i = 0; i < n; ++i)
    {
        auto* button = new UColorPalettButton(this, 0, (bw + gap) * i, (GetHeight() - bh) / 2, bw, bh);
        button->SetTransparent(false);
        for (const auto& image : kPaletteButtonImages)
            button->SetPasteImgName(image.name, image.state);
        button->CreateSwatch(colours[static_cast<size_t>(i)]);
        m_Buttons.push_back(button);
    }
    m_nCurrentIndex = 0;
    m_Buttons[0]->SetSelected(true);
}

void UColorPaletteWidget::SetCurrentColorBlock(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Buttons.size())
        return;
    Select(index);
}

// The index must be valid, as it is used unchecked below. The old button is released first, so
// selecting the current one again leaves it selected.
void UColorPaletteWidget::Select(int index)
{
    if (m_nCurrentIndex >= 0 && static_cast<size_t>(m_nCurrentIndex) < m_Buttons.size())
    {
        m_Buttons[static_cast<size_t>(m_nCurrentIndex)]->SetSelected(false);
        m_Buttons[static_cast<size_t>(m_nCurrentIndex)]->InvalidateRegion(nullptr);
    }
    m_nCurrentIndex = index;
    m_Buttons[static_cast<size_t>(index)]->SetSelected(true);
    m_Buttons[static_cast<size_t>(index)]->InvalidateRegion(nullptr);
}
