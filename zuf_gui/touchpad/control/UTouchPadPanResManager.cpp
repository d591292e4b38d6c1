#include "UTouchPadPanResManager.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UGLWidgetForSynMainScreen.h"
#include "UGestureInfo.h"
#include "UMessage.h"
#include "UResourceApplicant.h"
#include "UTouchPadPanResApplicant.h"
#include "UTouchPadPanResApplicantInfo.h"
#include "UTouchPadPanResUserInfo.h"
#include "UTouchPadShadowActionManager.h"

#include <cstdint>
#include <vector>

namespace
{
constexpr int kConvertMove = 0;
constexpr int kConvertGesture = 1;
} // namespace

UTouchPadPanResManager::UTouchPadPanResManager(UObject* parent, int id) : UResManager(parent, id) {}

void UTouchPadPanResManager::Dispatch(UMessage* msg)
{
    if (msg == nullptr || msg->Message != UTouchPadPanResApplicant::MSG_PAN || !HasUser())
        return;
    const ResUserInfo* user = *m_pCurUser;
    const auto* pan = dynamic_cast<const UTouchPadPanResUserInfo*>(user);
    UTouchPadShadowActionManager* shadow = UTouchPadShadowActionManager::Instance();
    UGLWidgetForSynMainScreen* mirror = shadow->GetShadowGLWidget();
    auto* info = reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    if (pan != nullptr && mirror != nullptr && info != nullptr)
    {
        if (pan->m_Destination == MSG_DEST_MAIN_SCREEN)
        {
            const int type = shadow->GetGestureConverType();
            if (type == kConvertMove)
            {
                const UPoint at = mirror->ConverToScreen(UPoint(info->CurX, info->CurY));
                const long long point = static_cast<long long>(static_cast<uint16_t>(at.GetX())) |
                                        static_cast<long long>(static_cast<uint16_t>(at.GetY())) << 16;
                SendSyncMessage(ID_MAIN_MOUSE_RES_MANAGER, MSG_MOUSE_MOVE, 2, point);
            }
            else if (type == kConvertGesture)
            {
                mirror->ConverGestureToScreen(*info);
                UAbstractScreen* screen = RudevUrudev::GetScreen();
                if (screen != nullptr)
                    SendSyncMessage(screen->GetId(), MSG_SCREEN_GESTURE, 0, reinterpret_cast<intptr_t>(msg));
            }
            return;
        }
        if (pan->m_Destination == MSG_DEST_APPLICANT_CONVERTED)
            mirror->ConverGestureToScreen(*info);
    }
    if (user->m_pApplicant != nullptr)
        user->m_pApplicant->Dispatch(msg);
}

void UTouchPadPanResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_LIST_APPLICANTS)
    {
        auto* list = reinterpret_cast<std::vector<UTouchPadPanResApplicantInfo>*>(static_cast<intptr_t>(msg->LParam));
        if (list == nullptr)
            return;
        bool first = true;
        for (const ResUserInfo* candidate : m_Candidates)
        {
            const auto* pan = dynamic_cast<const UTouchPadPanResUserInfo*>(candidate);
            if (pan == nullptr || !pan->m_bListed)
                continue;
            list->push_back({pan->m_pApplicant, pan->m_Name, first});
            first = false;
        }
        return;
    }
    if (msg->Message == MSG_REGAIN)
    {
        auto* applicant = reinterpret_cast<UResourceApplicant*>(static_cast<intptr_t>(msg->LParam));
        if (applicant != nullptr && applicant->CapturingResStatus() != RES_USING)
            applicant->RegainRes(false);
        return;
    }
    UResManager::HandleSyncMessage(msg);
}
