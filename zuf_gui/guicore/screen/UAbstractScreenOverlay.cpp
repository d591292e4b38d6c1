// The translucent background a screen lays under dialogs that do not fill
// it, and the screen mask.

#include "UAbstractScreen.h"

#include "RudevUrudev.h"
#include "UBaseDialog.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "LargeBufPool.h"
#include "UPicture.h"
#include "UObjectData.h"
#include "UPatternManager.h"
#include "URectTranslucentBg.h"
#include "ULayoutInfoFileParser.h"
#include "UZufGuiConfigManager.h"
#include "UZufGuiDataExchangeCenter.h"

#include <algorithm>
#include <cstddef>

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
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    if (view != nullptr && this == RudevUrudev::GetScreen())
    {
        m_pTranslucentBg = new URectTranslucentBg(static_cast<UObject*>(view->Parent()), 0, 0,
                                                  layout->GetScreenWidth(),
                                                  layout->GetScreenHeight() - FooterHeight(), this);
        m_pTranslucentBg->SetBgImage("Dialog_Bg_DC9");
    }
    else if (view != nullptr && this == RudevUrudev::GetSecondScreen() && IsDialogType(view->GetType()))
    {
        // On the touch-pad screen only a dialog that asks for it gets one.
        auto* dialog = dynamic_cast<UBaseDialog*>(view);
        if (dialog != nullptr && dialog->CanBeShowTranslucentBg())
        {
            m_pTranslucentBg = new URectTranslucentBg(static_cast<UObject*>(view->Parent()), 0, 0,
                                                      layout->GetSecondScreenWidth(),
                                                      layout->GetSecondScreenHeight(), this);
            m_pTranslucentBg->SetBgImage("TouchPanel_Black_Background");
            view->PopToTop();
        }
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

void UAbstractScreen::MaskScreen(const unsigned* pic_buf)
{
    ZUF_ASSERT(pic_buf);
    if (pic_buf == nullptr || m_pScreenRect == nullptr)
        return;
    const int width = m_pScreenRect->Width();
    const int height = m_pScreenRect->Height();
    const size_t pixels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    if (mMaskPicBuf == nullptr && pixels > 0)
    {
        Lalloc(&m_MaskPicHandle, pixels * sizeof(unsigned), alignof(unsigned), __FILE__, __LINE__);
        // Pinned while the screen is masked: the picture shows it in place.
        if (m_MaskPicHandle.Allocated())
            mMaskPicBuf = static_cast<unsigned*>(m_MaskPicHandle.GetPtr());
    }
    ZUF_ASSERT(mMaskPicBuf);
    if (mMaskPicBuf == nullptr)
        return;
    for (size_t i = 0; i < pixels; ++i)
        mMaskPicBuf[i] = pic_buf[i] == 0 ? 0x00010101u : pic_buf[i];
    DeleteMaskPicture();
    UCtrlAbstractFactory* factory = RudevUrudev::GetCtrlFactory(CtrlFactory_Dialog);
    if (factory != nullptr && m_pSysLayer != nullptr)
        m_pMaskPic = factory->CreatePicture(m_pSysLayer, -100, 0, 0, static_cast<short>(width),
                                            static_cast<short>(height));
    if (m_pMaskPic != nullptr)
    {
        m_pMaskPic->SetPicData(mMaskPicBuf, width, height);
        m_pMaskPic->Show();
    }
    RepaintSystem();
}

void UAbstractScreen::UnmaskScreen()
{
    DeleteMaskPicture();
    mMaskPicBuf = nullptr;
    m_MaskPicHandle.Free();
    RepaintSystem();
}

void UAbstractScreen::DeleteMaskPicture()
{
    UPicture* picture = m_pMaskPic;
    m_pMaskPic = nullptr;
    delete picture;
}
