#include "UPavoWidget.h"

#include "UButtonWithPtn.h"
#include "UButtonWithPtnUIDelForPavo.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UImageInfoFile.h"
#include "UListItem.h"
#include "UPavoListCell.h"
#include "UPavoListItemCell.h"
#include "UScrollType.h"
#include "UString.h"
#include "UViewHeader.h"

namespace
{
struct PavoButtonKeys
{
    const char* all;
    const char* hover;
    const char* pressed;
    const char* disabled;
};

constexpr PavoButtonKeys kPavoDownKeys = {"pavo_down_normal_Key", "pavo_down_float_Key", "pavo_down_press_Key",
                                          "pavo_down_invalid_Key"};
constexpr PavoButtonKeys kPavoUpKeys = {"pavo_up_normal_Key", "pavo_up_float_Key", "pavo_up_press_Key",
                                        "pavo_up_invalid_Key"};

void PavoSetPatterns(UButtonWithPtn* button, const PavoButtonKeys& keys)
{
    UImageInfoFile* info = UImageInfoFile::GetInstance();
    const struct
    {
        UWidgetState state;
        const char* key;
    } entries[] = {{STATE_MAX, keys.all},
                   {static_cast<UWidgetState>(2), keys.hover},
                   {static_cast<UWidgetState>(3), keys.pressed},
                   {static_cast<UWidgetState>(1), keys.disabled}};
    for (const auto& e : entries)
    {
        const UString name = info != nullptr ? info->GetImageName(e.key) : UString("");
        button->SetPtnName(e.state, name.CStr() != nullptr ? name.CStr() : "");
    }
}
} // namespace

UPavoWidget::UPavoWidget(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height)
{
    SetTransparentToParent(true);
    m_pListView = new UListView(this, 0, 0, 0, width, static_cast<short>(height - kButtonHeight), factory);
    m_pListView->SetTransparentToParent(true);
    m_pListView->SetHScrollBarStyle(NEVER_SCROLLBAR);
    m_pListView->SetVScrollBarStyle(NEVER_SCROLLBAR);
    InitBottomButtons();
    SetButtonStatus();
    CreateChildMailQueue(32);
    SetBorderStyle(static_cast<UBorderStyle>(3), 1);
}

UPavoWidget::~UPavoWidget()
{
    // The list view is this widget's own; the buttons go with the children.
    delete m_pListView;
    m_pListView = nullptr;
}

void UPavoWidget::InitBottomButtons()
{
    const short half = static_cast<short>(GetWidth() / 2);
    const short top = static_cast<short>(GetHeight() - kButtonHeight);
    m_pDownButton = new UButtonWithPtn(this, ID_DOWN_BUTTON, 0, top, half, kButtonHeight);
    m_pUpButton = new UButtonWithPtn(this, ID_UP_BUTTON, half, top, half, kButtonHeight);
    m_pDownButton->SetUserDefUIDelegate(new UButtonWithPtnUIDelForPavo);
    m_pUpButton->SetUserDefUIDelegate(new UButtonWithPtnUIDelForPavo);
    PavoSetPatterns(m_pDownButton, kPavoDownKeys);
    PavoSetPatterns(m_pUpButton, kPavoUpKeys);
    m_pDownButton->SetTransparentToParent(true);
    m_pUpButton->SetTransparentToParent(true);
}

void UPavoWidget::SetButtonStatus()
{
    if (m_pListView == nullptr)
        return;
    if (m_pDownButton != nullptr)
        m_pDownButton->SetEnable(m_pListView->ContinuablePageDown());
    if (m_pUpButton != nullptr)
        m_pUpButton->SetEnable(m_pListView->ContinuablePageUp());
}

void UPavoWidget::CreateHeader(short count, const short* widths, char* const* captions, unsigned int* colors)
{
    if (m_pListView == nullptr || count <= 0 || widths == nullptr)
        return;
    m_pListView->CreateHeader(count, widths, captions);
    UViewHeader* header = m_pListView->GetHeader();
    if (header != nullptr && colors != nullptr)
        header->SetHeaderColors(count, colors);
    m_pListView->SetSortable(false, -1);
    m_pListView->SetColumnContentMargin(0);
    if (header != nullptr)
    {
        header->SetHeaderMove(false);
        header->SetHeaderModify(false);
    }
    for (short i = 0; i < count; ++i)
    {
        m_columnColors.push_back(colors != nullptr ? colors[i] : 0);
        if (header != nullptr)
            header->SetCellTextHAlign(i, Align_HCenter);
    }
}

void UPavoWidget::CreatItem(std::vector<std::string> texts, unsigned int* colors, bool activeGroup)
{
    if (m_pListView == nullptr)
        return;
    auto* item = new UListItem(0, nullptr);
    item->SetHasBorder(true);
    item->SetDisabled(true);
    if (activeGroup)
        item->ActiveGroup(true);
    new UPavoListCell(item);
    for (size_t i = 1; i <= texts.size(); ++i)
    {
        auto* cell = new UPavoListItemCell(item);
        cell->SetText(texts[i - 1].c_str());
        unsigned colour = 0;
        if (colors != nullptr && colors[i - 1] != 0)
            colour = colors[i - 1];
        else if (i < m_columnColors.size())
            colour = m_columnColors[i];
        cell->SetFontColor(colour);
    }
    m_pListView->InsertItem(item, -1);
    m_pListView->ScrollToViewBottom();
    SetButtonStatus();
}

void UPavoWidget::SetCurrentItem(int row, bool current)
{
    if (m_pListView == nullptr || row < 0 || row > m_pListView->GetCount())
        return;
    UListItem* item = m_pListView->GetItem(row);
    if (item == nullptr)
        return;
    if (auto* cell = dynamic_cast<UPavoListCell*>(item->GetCell(0)))
        cell->SetCurrent(current);
    SetButtonStatus();
}

void UPavoWidget::SetInvalidItem(int row, bool invalid)
{
    if (m_pListView == nullptr || row < 0 || row > m_pListView->GetCount())
        return;
    UListItem* item = m_pListView->GetItem(row);
    if (item == nullptr)
        return;
    if (auto* cell = dynamic_cast<UPavoListCell*>(item->GetCell(0)))
        cell->SetInvalid(invalid);
}

void UPavoWidget::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == MAIL_BUTTON_CLICKED && m_pListView != nullptr)
    {
        if (mail->ChildId == ID_UP_BUTTON)
            m_pListView->PageUp();
        else if (mail->ChildId == ID_DOWN_BUTTON)
            m_pListView->PageDown();
        else
            UException::Assert("false", "", __FILE__, __LINE__);
        SetButtonStatus();
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UPavoWidget::SetDispText(bool on)
{
    if (m_pListView != nullptr)
        m_pListView->SetDispText(on);
}

void UPavoWidget::SetItemHeight(short height)
{
    if (m_pListView != nullptr)
        m_pListView->SetDetailItemHeight(height);
}

void UPavoWidget::SetStartingNum(int index)
{
    if (m_pListView != nullptr)
        m_pListView->SetStartingNum(index);
}

void UPavoWidget::SetViewMode(UListView::View_Mode mode)
{
    if (m_pListView != nullptr)
        m_pListView->SetViewMode(mode);
}
