#include "UMouseResTransferrer.h"

#include "ResUserInfo.h"
#include "UException.h"
#include "UMessage.h"
#include "UResourceApplicant.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kMouseResManagerId = 0x100100A;
} // namespace

UMouseResTransferrer::UMouseResTransferrer(UObject* parent) : UObject(parent, Id_MouseResTransferrer)
{
    SubscribeMessage(MSG_RES_USER_CHANGED);
}

UMouseResTransferrer::~UMouseResTransferrer()
{
    UnSubscribeMessage(MSG_RES_USER_CHANGED);
}

void UMouseResTransferrer::Register(UResourceApplicant* app)
{
    ZUF_ASSERT(app);
    if (app == nullptr)
        return;
    UResourceApplicant* cur_user = app->GetCurUsingApp();
    ZUF_ASSERT(cur_user);
    if (cur_user == nullptr)
        return;
    if (std::find(mApps.begin(), mApps.end(), cur_user) == mApps.end())
        mApps.push_back(cur_user);
}

void UMouseResTransferrer::Unregister(UResourceApplicant* app)
{
    ZUF_ASSERT(app);
    if (app == nullptr)
        return;
    UResourceApplicant* cur_user = app->GetCurUsingApp();
    const auto it = std::find(mApps.begin(), mApps.end(), cur_user);
    if (it == mApps.end())
        return;
    const int index = static_cast<int>(it - mApps.begin());
    const bool wasLast = index + 1 == static_cast<int>(mApps.size());
    mApps.erase(it);
    if ((index == mCurIndex && wasLast) || index < mCurIndex)
        --mCurIndex;
}

void UMouseResTransferrer::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_RES_USER_CHANGED: {
        const auto* sender = dynamic_cast<const UObject*>(msg->Sender);
        if (sender != nullptr && sender->GetId() == kMouseResManagerId)
            OnUserChanged();
        return;
    }
    case MSG_SWITCH_LEFT:
        Switch(false);
        return;
    case MSG_SWITCH_RIGHT:
        Switch(true);
        return;
    default:
        UObject::HandleSyncMessage(msg);
        return;
    }
}

void UMouseResTransferrer::OnUserChanged()
{
    const auto* record =
        reinterpret_cast<ResUserInfo*>(static_cast<intptr_t>(SendSyncMessage(kMouseResManagerId, MSG_RES_USER_INFO, 0, 0)));
    if (record == nullptr || record->m_pApplicant == nullptr)
        return;
    const auto it = std::find(mApps.begin(), mApps.end(), record->m_pApplicant->GetCurUsingApp());
    if (it != mApps.end())
        mCurIndex = static_cast<int>(it - mApps.begin());
}

void UMouseResTransferrer::Switch(bool right)
{
    const int size = static_cast<int>(mApps.size());
    if (size <= 1)
        return;
    // Until the first user change names a listed holder there is no
    // previous applicant: the hand-over starts from the list's edge and
    // nobody is told that it gave the mouse up.
    UResourceApplicant* previous = nullptr;
    if (0 <= mCurIndex && mCurIndex < size)
        previous = mApps[static_cast<size_t>(mCurIndex)];
    else
        ZUF_ASSERT(0<=mCurIndex && mCurIndex<size);
    if (right)
        mCurIndex = (previous != nullptr && mCurIndex + 1 < size) ? mCurIndex + 1 : 0;
    else
        mCurIndex = (previous != nullptr && mCurIndex >= 1) ? mCurIndex - 1 : size - 1;

    UResourceApplicant* target = mApps[static_cast<size_t>(mCurIndex)];
    target->RegainRes(false);
    if (target->CapturingResStatus() == RES_USING && previous != nullptr)
        target->OnResReleasedBy(previous->Context());
}
