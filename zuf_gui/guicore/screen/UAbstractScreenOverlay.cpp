// The translucent background a screen lays under dialogs that do not fill
// it.

#include "UAbstractScreen.h"

#include "RudevUrudev.h"
#include "UObjectData.h"
#include "UPatternManager.h"
#include "URectTranslucentBg.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

namespace
{
int FooterHeight()
{
    return UZufGuiConfigManager::GetLayoutInfoFile()->GetKeyValue("Footer_Height", 0);
}

bool IsDialogType(int type)
{
    return type == UAbstractScreen::TYPE_DIALOG || type == UAbstractScreen::TYPE_MESSAGE_DIALOG;
}

UGraphObject* AsGraph(UObjectData* node)
{
    auto* object = static_cast<UObject*>(node);
    return object != nullptr && object->IsGraphObject() ? static_cast<UGraphObject*>(object) : nullptr;
}
} // namespace

bool UAbstractScreen::IsLargeDialog(UGraphObject* view) const
{
    return view->GetWidth() >= m_MovingScope.Width() && view->GetHeight() + FooterHeight() >= m_MovingScope.Height();
}

bool UAbstractScreen::IsOnThisScreen(UGraphObject* view)
{
    return view != nullptr && view->GetScreen() == this;
}

void UAbstractScreen::OnRectTranslucentShow(UGraphObject* view)
{
    if (!IsOnThisScreen(view) || IsLargeDialog(view))
        return;
    if (ShowTranslucentBg(view))
    {
        ++m_nTranslucentShowCount;
        view->PopToTop();
    }
}

bool UAbstractScreen::ShowTranslucentBg(UGraphObject* view)
{
    if (m_pPatternManager != nullptr)
        m_pPatternManager->SetNormalPaintBitPattern(true);
    if (m_pTranslucentBg != nullptr)
    {
        m_pTranslucentBg->PopToTop();
        return true;
    }
    // Only the main screen has one yet: second-screen dialogs would ask the
    // dialog itself, which needs the dialog classes.
    if (view != nullptr && this == RudevUrudev::GetScreen())
    {
        const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
        m_pTranslucentBg = new URectTranslucentBg(static_cast<UObject*>(view->Parent()), 0, 0,
                                                  layout->GetScreenWidth(),
                                                  layout->GetScreenHeight() - FooterHeight(), this);
        m_pTranslucentBg->SetBgImage("Dialog_Bg_DC9");
    }
    if (m_pTranslucentBg == nullptr)
        return false;
    m_pTranslucentBg->SetCanBeVisible(true);
    m_pTranslucentBg->Show();
    return true;
}

void UAbstractScreen::OnRectTranslucentHide(UGraphObject* view)
{
    if (!IsOnThisScreen(view))
        return;
    if (m_nTranslucentShowCount > 0)
        --m_nTranslucentShowCount;
    if (m_nTranslucentShowCount == 0)
    {
        HideTranslucentBg();
        return;
    }
    // The next dialog below the hidden one, among its siblings, takes the
    // background over.
    UGraphObject* next = nullptr;
    for (UObjectData* sibling = view; !sibling->IsLastSibling();)
    {
        sibling = sibling->Next();
        if (sibling == view)
            break;
        UGraphObject* object = AsGraph(sibling);
        if (object != nullptr && object->IsVisible() && IsDialogType(object->GetType()))
        {
            next = object;
            break;
        }
    }
    if (next == nullptr)
        return;
    if (IsLargeDialog(next))
        HideTranslucentBg();
    else if (ShowTranslucentBg(next))
        next->PopToTop();
}

bool UAbstractScreen::HideTranslucentBg()
{
    if (m_pPatternManager != nullptr)
        m_pPatternManager->SetNormalPaintBitPattern(false);
    URectTranslucentBg* bg = m_pTranslucentBg;
    m_pTranslucentBg = nullptr;
    if (bg != nullptr)
    {
        bg->Unkeep();
        delete bg;
    }
    return true;
}

void UAbstractScreen::ForgetTranslucentBg(URectTranslucentBg* bg)
{
    if (m_pTranslucentBg == bg)
        m_pTranslucentBg = nullptr;
}
