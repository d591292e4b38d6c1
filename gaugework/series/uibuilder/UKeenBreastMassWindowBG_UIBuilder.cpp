#include "UKeenBreastMassWindowBG_UIBuilder.h"

#include "UButton.h"
#include "UCmdTouchPadButton.h"
#include "UException.h"
#include "UFormBuildTools.h"
#include "UKeenBreastMassWindowBG.h"
#include "UKeenBreastMassWindowPage1.h"
#include "UKeenBreastMassWindowPage2.h"
#include "UPanelCtrl.h"

namespace
{
constexpr int kPageMailQueue = 32;
} // namespace

void UKeenBreastMassWindowBG_UIBuilder::Create(UGraphObject* p_owner)
{
    auto* p_area = dynamic_cast<UKeenBreastMassWindowBG*>(p_owner);
    if (p_area == nullptr)
    {
        UException::Assert("p_area", "UKeenBreastMassWindowBG_UIBuilder", __FILE__, __LINE__);
        return;
    }
    using T = UFormBuildTools;
    using BG = UKeenBreastMassWindowBG;
    p_area->SetWidth(320);
    p_area->SetHeight(575);
    p_area->m_pBackground =
        T::Named(new UPanelCtrl(p_area, BG::ID_BACKGROUND, 0, 0, 311, 571), "widget_BackGround");
    p_area->m_pBtnNext = T::Button(p_area, BG::ID_NEXT, "BtnNext", "Next", 170, 530, 130, 30);
    p_area->m_pBtnPrevious = T::Button(p_area, BG::ID_PREVIOUS, "BtnPrevious", "Previous", 30, 530, 130, 30);
    auto* p_first = new UKeenBreastMassWindowPage1(p_area->m_pBackground, BG::ID_FIRST_PAGE, 0, 0, 310, 520);
    auto* p_second = new UKeenBreastMassWindowPage2(p_area->m_pBackground, BG::ID_SECOND_PAGE, 0, 0, 310, 520);
    p_area->m_pFirstPage = T::Named(p_first, "firstpage");
    p_area->m_pSecondPage = T::Named(p_second, "secondpage");
    p_first->CreateChildMailQueue(kPageMailQueue);
    p_second->CreateChildMailQueue(kPageMailQueue);
    for (UCmdTouchPadButton* p_button : {p_second->m_pBtnArchitectural, p_second->m_pBtnDuctChanges, p_second->m_pBtnEdema})
        if (p_button != nullptr)
            p_button->SetTextFont("Label");
    p_area->AppendChildMsgHandler(BG::ID_NEXT, BG::MAIL_BUTTON_PRESSED, &BG::OnNext);
    p_area->AppendChildMsgHandler(BG::ID_PREVIOUS, BG::MAIL_BUTTON_PRESSED, &BG::OnPrevious);
    p_area->SetUIBuilder(new UKeenBreastMassWindowBG_UIBuilder());
}

// The area's buttons report by their ids; the form has no named handlers.
bool UKeenBreastMassWindowBG_UIBuilder::DispatchByName(const char*) { return false; }

void UKeenBreastMassWindowBG_UIBuilder::BindBuddy(UGraphObject*) {}
