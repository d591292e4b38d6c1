#include "UPublicTaskObject.h"

#include "UException.h"
#include "UTaskObjectPrivate.h"

#include <algorithm>

UPublicTaskObject::UPublicTaskObject(UTaskObject*, UInfoHandlerStrategy* strategy) : UTaskObject(nullptr, strategy) {}

UPublicTaskObject::~UPublicTaskObject() = default;

UTaskObject* UPublicTaskObject::GetTopParent()
{
    UTaskObject* top = nullptr;
    for (size_t i = 0; i < m_vecParent.size(); ++i)
    {
        UTaskObject* t = m_vecParent[i]->GetTopParent();
        if (i == 0)
            top = t;
        else if (t != top)
            return nullptr;
    }
    return top;
}

void UPublicTaskObject::SetTaskPorp(bool canCancel, bool second, bool canRetry)
{
    for (UTaskObject* parent : m_vecParent)
        parent->SetTaskPorp(canCancel, second, canRetry);
}

bool UPublicTaskObject::IsPublicTask() { return true; }

bool UPublicTaskObject::CanBeTaskRun(UTaskObject* p_taskObject)
{
    ZUF_ASSERT(p_taskObject == this);
    for (UTaskObject* parent : m_vecParent)
        if (!parent->CanBeTaskRun(this))
            return false;
    return true;
}

int UPublicTaskObject::GetParentNum() { return static_cast<int>(m_vecParent.size()); }

void UPublicTaskObject::AddParent(UTaskObject* parent)
{
    m_vecParent.push_back(parent);
    ++m_nParentCount;
}

int UPublicTaskObject::RemoveParent(UTaskObject* parent)
{
    auto it = std::find(m_vecParent.begin(), m_vecParent.end(), parent);
    if (it != m_vecParent.end())
        m_vecParent.erase(it);
    return static_cast<int>(m_vecParent.size());
}

ENUM_UTASK_STATE UPublicTaskObject::NotifyPublicProgress(ENUM_UTASK_STATE state, const char* errorInfo,
                                                         double percent, const char* helpTip)
{
    return GetPrivate()->NotifyPublicProgress(state, errorInfo, percent, helpTip);
}
