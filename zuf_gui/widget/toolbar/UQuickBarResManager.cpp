/*
 * Refills the quick bar each time its user changes: the bar is cleared with one message, then gets
 * one add message per description in the new user's list, in list order. With no user it stays
 * empty.
 */
#include "UQuickBarResManager.h"

#include "QLBarResUserInfo.h"
#include "UQuickBarSpec.h"
#include "UToolBar.h"
#include "UToolButtonSpec.h"

#include <cstdint>

UQuickBarResManager::UQuickBarResManager(UObject* parent, int id) : UResManager(parent, id) {}

UQuickBarResManager::~UQuickBarResManager() = default;

void UQuickBarResManager::UserChanged()
{
    UResManager::UserChanged();
    ReleaseToolBar();
    if (HasUser())
        ResetToolBar(dynamic_cast<const QLBarResUserInfo*>(*m_pCurUser));
}

void UQuickBarResManager::ReleaseToolBar()
{
    SendSyncMessage(Id_QuickBar, UToolBar::MSG_CLEAR, 0, 0);
}

void UQuickBarResManager::ResetToolBar(const QLBarResUserInfo* record)
{
    if (record == nullptr)
    {
        ReleaseToolBar();
        return;
    }
    if (record->m_pSpec == nullptr)
        return;
    // The pointer travels as an integer and is sent synchronously; the description still belongs
    // to the record's list.
    for (int i = 0; i < record->m_pSpec->Size(); ++i)
        SendSyncMessage(Id_QuickBar, UToolBar::MSG_ADD_TOOLBUTTON, 0,
                        static_cast<long long>(reinterpret_cast<intptr_t>(record->m_pSpec->GetSpec(i))));
}
