#include "UMenuPagePanel.h"

#include "MenuBackgroundImage.h"
#include "UCascadingMenu.h"
#include "UChildMessage.h"
#include "ULayoutInfoFile.h"
#include "UMenuMessages.h"
#include "UMenuPageCell.h"

UMenuPagePanel::UMenuPagePanel(UObject* parent, int id) : UMenuItemElem(parent, id, nullptr)
{
    CreateChildMailQueue(32);
    SetEnGross(true);
    SetHeight(static_cast<short>(ULayoutInfoFile::GetInstance()->GetKeyValue("Menu_PageItem_Height")));
    m_pTopCell = new UMenuPageCell(this, -2, Page_Top);
    m_pTopCell->SetDescription("Menu Page: Page up to top");
    m_pPrevCell = new UMenuPageCell(this, -2, Page_Previous);
    m_pPrevCell->SetDescription("Menu Page: Page up one page");
    m_pNextCell = new UMenuPageCell(this, -2, Page_Next);
    m_pNextCell->SetDescription("Menu Page: Page down one page");
    m_pBottomCell = new UMenuPageCell(this, -2, Page_Bottom);
    m_pBottomCell->SetDescription("Menu Page: Page down to bottom");
    ResetChildren();
    SetMouseTransparent(true);
    SetTransparentToParent(true);
}

UMenuPagePanel::~UMenuPagePanel() = default;

void UMenuPagePanel::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == UMenuMessages::MAIL_PAGE)
    {
        MailToParent(UMenuMessages::MAIL_PAGE, 0, mail->LParam);
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UMenuPagePanel::SetWidth(short width)
{
    if (width == GetWidth())
        return;
    const bool visible = IsVisible();
    Hide();
    UMenuItemElem::SetWidth(width);
    ResetChildren();
    if (visible)
        Show();
}

void UMenuPagePanel::ResetChildren()
{
    const int w = GetWidth();
    const int q = w / 4;
    const int r = w - 4 * q;
    const int h = r / 2;
    const struct
    {
        UMenuPageCell* cell;
        int x;
        int width;
    } layout[] = {
        {m_pTopCell, 0, q},
        {m_pPrevCell, q, q + h},
        {m_pNextCell, 2 * q + h, q},
        {m_pBottomCell, 3 * q + h, q + r - h},
    };
    for (const auto& place : layout)
    {
        if (place.cell == nullptr)
            continue;
        place.cell->SetPosi(static_cast<short>(place.x), 0);
        place.cell->SetWidth(static_cast<short>(place.width));
    }
}

void UMenuPagePanel::Paint(UPainter* painter)
{
    MenuBackgroundImage::Paint(painter, "LCD_Background_Menu_PagePanel_Key", GetWidth(), GetHeight());
}

void UMenuPagePanel::UpdateCellsState(UCascadingMenu* menu)
{
    const bool up = menu != nullptr && menu->CanScrolling(UCascadingMenu::PageType_Up);
    const bool down = menu != nullptr && menu->CanScrolling(UCascadingMenu::PageType_Down);
    for (UMenuPageCell* cell : {m_pTopCell, m_pPrevCell, m_pNextCell, m_pBottomCell})
    {
        const bool upward = cell == m_pTopCell || cell == m_pPrevCell;
        cell->SetEnable(upward ? up : down);
        cell->SetCanBeVisible(true);
        cell->Show();
    }
}
