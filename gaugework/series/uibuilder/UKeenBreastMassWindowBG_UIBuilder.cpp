#include "UKeenBreastMassWindowBG_UIBuilder.h"

#include "UButton.h"
#include "UCmdTouchPadButton.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UMeasFormMessages.h"
#include "UPanelCtrl.h"

namespace
{
// Each page queues its combo boxes' mail for itself.
constexpr int kPageMailQueue = 32;
} // namespace

UKeenBreastMassWindowBG_UIBuilder::UKeenBreastMassWindowBG_UIBuilder()
    : m_pCtrlFactory(RudevUrudev::GetDlgCtrlFactory()), m_pForm(nullptr), m_pBackGround(nullptr), m_pBtnNext(nullptr),
      m_pBtnPrevious(nullptr), m_pFirstPage(nullptr), m_pSecondPage(nullptr), m_nScreenSizeIndex(0),
      m_apLayout{&UKeenBreastMassWindowBG_UIBuilder::Layout0}
{
}

void UKeenBreastMassWindowBG_UIBuilder::Create(UGraphObject* p_owner)
{
    UFormBuildTools::RunCreator<UKeenBreastMassWindowBG_UIBuilder, UKeenBreastMassWindowBG>(
        p_owner, "UKeenBreastMassWindowBG_UIBuilder");
}

void UKeenBreastMassWindowBG_UIBuilder::Layout0(UKeenBreastMassWindowBG_UIBuilder* p_builder)
{
    using T = UFormBuildTools;
    using F = UCtrlAbstractFactory;
    UKeenBreastMassWindowBG* p_area = p_builder->m_pForm;
    UCtrlAbstractFactory* p_factory = p_builder->m_pCtrlFactory;
    p_area->SetWidth(s_nWidth);
    p_area->SetHeight(s_nHeight);
    UPanelCtrl* p_bg = T::Make(&F::CreatePanelCtrl, p_factory, p_area, "widget_BackGround", nullptr, 0, 0, 311, 571);
    p_area->m_pBackground = p_builder->m_pBackGround = p_bg;
    p_area->m_pBtnNext = p_builder->m_pBtnNext =
        T::Make(&F::CreateButton, p_factory, p_bg, "BtnNext", "Next", 170, 530, 130, 30);
    p_area->m_pBtnPrevious = p_builder->m_pBtnPrevious =
        T::Make(&F::CreateButton, p_factory, p_bg, "BtnPrevious", "Previous", 30, 530, 130, 30);
    // Each page builds its own form while it is constructed.
    UKeenBreastMassWindowPage1* p_first = T::Construct<UKeenBreastMassWindowPage1>(p_bg, "firstpage", 0, 0, 310, 520);
    p_area->m_pFirstPage = p_builder->m_pFirstPage = p_first;
    if (p_first != nullptr)
        p_first->CreateChildMailQueue(kPageMailQueue);
    UKeenBreastMassWindowPage2* p_second =
        T::Construct<UKeenBreastMassWindowPage2>(p_bg, "secondpage", 0, 0, 310, 520);
    p_area->m_pSecondPage = p_builder->m_pSecondPage = p_second;
    if (p_second == nullptr)
        return;
    p_second->CreateChildMailQueue(kPageMailQueue);
    for (UCmdTouchPadButton* p_button :
         {p_second->m_pBtnArchitectural, p_second->m_pBtnEdema, p_second->m_pBtnDuctChanges})
        if (p_button != nullptr)
            p_button->SetTextFont("Label");
}

void UKeenBreastMassWindowBG_UIBuilder::Wire()
{
    using BG = UKeenBreastMassWindowBG;
    if (m_pBtnNext != nullptr)
        m_pForm->AppendChildMsgHandler(m_pBtnNext->GetId(), MSG_BUTTON_CLICKED, &BG::OnNext);
    if (m_pBtnPrevious != nullptr)
        m_pForm->AppendChildMsgHandler(m_pBtnPrevious->GetId(), MSG_BUTTON_CLICKED, &BG::OnPrevious);
}

bool UKeenBreastMassWindowBG_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindowBG_UIBuilder::BindBuddy(UGraphObject*) {}
