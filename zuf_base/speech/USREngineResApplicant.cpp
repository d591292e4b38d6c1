/*
 * Claims the speech engine and reports scene changes to its manager. CaptureSREngineRes packs the
 * scenes into a request for the base class's OnCaptureRes. Adding and dropping a scene share
 * SendScene, which climbs the senior applicants first and sends nothing unless each level is the
 * current user of the one above.
 */
#include "USREngineResApplicant.h"

#include "UException.h"
#include "UObject.h"
#include "USREngineResUserInfo.h"
#include "UString.h"
#include "UStringArray.h"

#include <cstdint>

USREngineResApplicant::USREngineResApplicant(UObject* context) : UResourceApplicant(context, "SRENGINE")
{
    m_nResManagerId = ID_SRENGINE_RES_MANAGER;
}

USREngineResApplicant::USREngineResApplicant(const USREngineResApplicant& other) = default;

USREngineResApplicant::~USREngineResApplicant() = default;

ResourceCaptureResult USREngineResApplicant::CaptureSREngineRes(const UStringArray& scenes,
                                                                ResApplicantPRI priority)
{
    USREngineResUserInfo info(this, priority, false, scenes);
    return OnCaptureRes(info);
}

UResourceApplicant* USREngineResApplicant::CurrentTopApplicant()
{
    UResourceApplicant* app = this;
    // With A under B under C, C must name B and B must name A as current user; then C is returned.
    // An applicant without a senior returns itself.
    while (UResourceApplicant* senior = app->GetSuperApp())
    {
        if (!senior->IsCurrentUser(app))
            return nullptr;
        app = senior;
    }
    return app;
}

void USREngineResApplicant::SendScene(const UString& scene, short change)
{
    // An empty name would make an addition look like a removal.
    if (scene.IsEmpty())
    {
        ZUF_ASSERT_MSG(!scene.IsEmpty(), "a recognition scene needs a name");
        return;
    }
    UResourceApplicant* top = CurrentTopApplicant();
    if (top == nullptr)
        return;

    // Lives on this stack frame and travels as an address in lParam, so the message must stay
    // synchronous and a receiver that keeps the data must clone it.
    USREngineResUserInfo info(top);
    info.mScenes.remove(scene);
    if (change == SRENGINE_SCENE_ADD)
        info.mScenes.insert(scene);
    const long long lParam = static_cast<long long>(reinterpret_cast<intptr_t>(&info));
    if (UObject* context = top->Context())
    {
        context->SendSyncMessage(top->GetResManagerId(), MSG_SRENGINE_SCENE, change, lParam);
        return;
    }
    // Applicants without a context (already reported) still reach the
    // manager.
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(top->GetResManagerId(), MSG_SRENGINE_SCENE, change, lParam);
}

void USREngineResApplicant::AddSRScene(const UString& scene)
{
    SendScene(scene, SRENGINE_SCENE_ADD);
}

void USREngineResApplicant::DelSRScene(const UString& scene)
{
    SendScene(scene, SRENGINE_SCENE_DEL);
}
