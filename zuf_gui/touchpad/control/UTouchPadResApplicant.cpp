#include "UTouchPadResApplicant.h"

#include "UException.h"
#include "UObject.h"
#include "UTouchPadCtrlMaker.h"

#include <cstdint>

UTouchPadResApplicant::UTouchPadResApplicant(UObject* owner) : UResourceApplicant(owner, "TOUCHPAD")
{
    m_nResManagerId = ID_TOUCHPAD_RES_MANAGER;
}

UTouchPadResApplicant::UTouchPadResApplicant(const UTouchPadResApplicant& other) = default;

UTouchPadResApplicant& UTouchPadResApplicant::operator=(const UTouchPadResApplicant& other) = default;

UTouchPadResApplicant::~UTouchPadResApplicant() = default;

void UTouchPadResApplicant::FillRequest(TouchPadResUserInfo& request, const UTouchPadCtrlMaker* standard,
                                        const UTouchPadCtrlMaker* shadow, GESTURE_CONVERT_TYPE type)
{
    request.m_pApplicant = this;
    request.m_bRefuse = false;
    request.m_pStandardMaker = standard != nullptr ? standard->Clone() : nullptr;
    request.m_pShadowMaker = shadow != nullptr ? shadow->Clone() : nullptr;
    request.m_GestureType = type;
    request.m_bCompatible = m_bCompatible;
    request.m_bNeedDoNave = m_bNeedDoNave;
}

ResourceCaptureResult UTouchPadResApplicant::CaptureTouchPadRes(const UTouchPadCtrlMaker* standard,
                                                                const UTouchPadCtrlMaker* shadow,
                                                                ResApplicantPRI priority, GESTURE_CONVERT_TYPE type)
{
    ZUF_ASSERT(priority >= PRIORITY_LOWEST && priority <= PRIORITY_HIGHEST);
    TouchPadResUserInfo request;
    FillRequest(request, standard, shadow, type);
    request.m_nPriority = priority;
    return OnCaptureRes(request);
}

void UTouchPadResApplicant::ChangeTouchPadRes(const UTouchPadCtrlMaker* standard, const UTouchPadCtrlMaker* shadow,
                                              GESTURE_CONVERT_TYPE type)
{
    TouchPadResUserInfo request;
    FillRequest(request, standard, shadow, type);
    OnChangeRes(request);
}

long long UTouchPadResApplicant::AskManager(int message, short wParam, long long lParam)
{
    if (Context() != nullptr)
        return Context()->SendSyncMessage(GetResManagerId(), message, wParam, lParam);
    UObject asker(nullptr, 0);
    return asker.SendSyncMessage(GetResManagerId(), message, wParam, lParam);
}

void UTouchPadResApplicant::ChangeActivePage(int page, short flag)
{
    AskManager(MSG_ACTIVE_PAGE, flag, page);
}

void UTouchPadResApplicant::ChangeActivePageByFuncID(int funcId, short flag)
{
    AskManager(MSG_ACTIVE_PAGE_BY_FUNC, flag, funcId);
}

UTouchPadActionInterface* UTouchPadResApplicant::AskCurrentUser()
{
    return reinterpret_cast<UTouchPadActionInterface*>(
        static_cast<intptr_t>(AskManager(MSG_CURRENT_CONTAINER, 0, 0)));
}

int UTouchPadResApplicant::AskCurrentpageIndex()
{
    return static_cast<int>(AskManager(MSG_CURRENT_PAGE_INDEX, 0, 0));
}
