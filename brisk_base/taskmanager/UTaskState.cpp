#include "UTaskState.h"

#include "UException.h"
#include "UTaskObject.h"
#include "UTaskObjectPrivate.h"
#include "UPublicTaskObject.h"

#include <algorithm>

using Guard = UTaskObjectPrivate::Guard;

// ---- UTaskState ----

UTaskState::UTaskState(UTaskObjectPrivate* node) : m_pReferenceObject(node) { ZUF_ASSERT(m_pReferenceObject); }

UTaskState::~UTaskState() { m_pReferenceObject = nullptr; }

ENUM_UTASK_MODE_STATE UTaskState::GetModeState() { return UTASK_MODE_NONE; }

ENUM_UTASK_STATE UTaskState::NotifyProgress(ENUM_UTASK_STATE, const char*, double, const char*)
{
    return m_pReferenceObject->m_eState;
}

void UTaskState::HanderChildNotify(UTaskObject*, ENUM_UTASK_STATE, double, const char*, const char*) {}

ENUM_UTASK_STATE UTaskState::NotifyNodeProgress(ENUM_UTASK_STATE, const char*, double, const char*)
{
    return m_pReferenceObject->m_eState;
}

void UTaskState::UpdateSubTreeProgress()
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    Guard guard(UTaskObjectPrivate::TreeLock());
    for (const TASK_CHILD_INFO& rec : node->m_vecChild)
        rec.m_pChild->UpdateSubTreeProgress();
    const size_t n = node->m_vecChild.size();
    if (n > 0)
    {
        double sum = 0;
        double canceledWeight = 0;
        size_t canceledCount = 0;
        for (size_t i = 0; i < n; ++i)
        {
            TASK_CHILD_INFO& rec = node->m_vecChild[i];
            UTaskObjectPrivate* child = UTaskObjectPrivate::Of(rec.m_pChild);
            rec.m_dPercent = child->m_dPercent;
            const ENUM_UTASK_STATE cs = child->m_eState;
            if (cs != UTASK_CANCELED)
                sum += rec.m_dWeight * rec.m_dPercent;
            if (cs == UTASK_ACTIVE || cs == UTASK_SUCCESS)
            {
                node->m_strHelpTip = child->m_strHelpTip;
            }
            else if (cs == UTASK_FAILED)
            {
                node->m_strHelpTip = child->m_strHelpTip;
                node->m_strErrorInfo = child->m_strErrorInfo;
                if (!node->m_bChildIndependence)
                {
                    for (size_t j = i + 1; j < n; ++j)
                    {
                        TASK_CHILD_INFO& later = node->m_vecChild[j];
                        UTaskObjectPrivate* lp = UTaskObjectPrivate::Of(later.m_pChild);
                        lp->m_strHelpTip = child->m_strHelpTip;
                        lp->m_strErrorInfo = child->m_strErrorInfo;
                        lp->ChangeState(UTASK_FAILED, nullptr, -1, nullptr);
                        sum += later.m_dWeight * later.m_dPercent;
                    }
                    break;
                }
            }
            else if (cs == UTASK_CANCELED)
            {
                ++canceledCount;
                node->m_strHelpTip = child->m_strHelpTip;
                if (!node->m_bChildIndependence)
                {
                    const std::string tip = child->m_strHelpTip;
                    for (TASK_CHILD_INFO& any : node->m_vecChild)
                    {
                        UTaskObjectPrivate* ap = UTaskObjectPrivate::Of(any.m_pChild);
                        ap->m_strHelpTip = tip;
                        ap->ChangeState(UTASK_CANCELED, nullptr, -1, nullptr);
                    }
                    break;
                }
                canceledWeight += rec.m_dWeight;
            }
        }
        if (node->m_bChildIndependence && canceledCount > 0 && canceledCount < n && canceledWeight > 0)
        {
            // The canceled children's weight is handed on once: the others
            // keep it in their records and the canceled ones keep none, so a
            // later recomputation has nothing to spread again.
            const double share = canceledWeight / static_cast<double>(n - canceledCount);
            sum = 0;
            for (TASK_CHILD_INFO& rec : node->m_vecChild)
            {
                if (UTaskObjectPrivate::Of(rec.m_pChild)->m_eState == UTASK_CANCELED)
                {
                    rec.m_dWeight = 0;
                    continue;
                }
                rec.m_dWeight += share;
                sum += rec.m_dWeight * rec.m_dPercent;
            }
        }
        // Weights a caller gave need not add up to 1.
        node->m_dPercent = std::clamp(sum, 0.0, 1.0);
    }
    node->ChangeState(node->GetStateFormChild(), nullptr, -1, nullptr);
    // A finished node is wholly done, whatever its children's weights.
    if (node->m_eState == UTASK_SUCCESS)
        node->m_dPercent = 1.0;
    node->NotifyTaskInfo();
}

ENUM_UTASK_STATE UTaskState::NotifyPublicProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                                  const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    Guard guard(UTaskObjectPrivate::TreeLock());
    node->m_pCurState->NotifyProgress(state, errorInfo, percent, helpTip);
    if (node->m_pReference->IsPublicTask())
    {
        auto* shared = static_cast<UPublicTaskObject*>(node->m_pReference);
        for (UTaskObject* parent : shared->GetParents())
            UTaskObjectPrivate::PassChildNotifyUpFrom(parent, node->m_pReference, state, node->m_dPercent,
                                                      errorInfo, helpTip);
    }
    return node->m_eState;
}

ENUM_UTASK_STATE UTaskState::SetCoreInfo(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                         const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    Guard guard(UTaskObjectPrivate::TreeLock());
    if (node->m_eState == state)
    {
        if (percent >= 0)
            node->m_dPercent = percent;
        if (errorInfo)
            node->m_strErrorInfo = errorInfo;
        if (helpTip)
            node->m_strHelpTip = helpTip;
        node->NotifyTaskInfo();
    }
    else
    {
        node->ChangeState(state, errorInfo, percent, helpTip);
    }
    for (size_t i = 0; i < node->m_vecChild.size(); ++i)
    {
        UTaskObjectPrivate* child = UTaskObjectPrivate::Of(node->m_vecChild[i].m_pChild);
        child->m_pCurState->SetCoreInfo(state, errorInfo, child->m_dPercent, helpTip);
    }
    return node->m_eState;
}

bool UTaskState::CanBeTaskRun() { return false; }
bool UTaskState::CanBeTaskRelease() { return false; }
bool UTaskState::Canceling() { return false; }
void UTaskState::HanderChildCanceled(UTaskObject*) {}
bool UTaskState::Retrying() { return false; }
void UTaskState::HanderChildRetry(UTaskObject*) {}
void UTaskState::Enter(ENUM_UTASK_STATE, const char*, double, const char*) {}

void UTaskState::ChangeState(ENUM_UTASK_STATE state, const char* errorInfo, double percent, const char* helpTip)
{
    m_pReferenceObject->ChangeState(state, errorInfo, percent, helpTip);
}

// ---- UTaskStaticState ----

ENUM_UTASK_MODE_STATE UTaskStaticState::GetModeState() { return UTASK_MODE_STATIC; }

ENUM_UTASK_STATE UTaskStaticState::NotifyProgress(ENUM_UTASK_STATE state, const char*, double, const char*)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (!node->CheckCancel() && state == UTASK_ACTIVE && node->m_eState == UTASK_WAITING)
        ChangeState(UTASK_ACTIVE, nullptr, -1, nullptr);
    return node->m_eState;
}

void UTaskStaticState::HanderChildNotify(UTaskObject*, ENUM_UTASK_STATE, double percent, const char* errorInfo,
                                         const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (!node->CheckCancel())
        ChangeState(node->GetStateFormChild(), errorInfo, percent, helpTip);
}

bool UTaskStaticState::CanBeTaskRun()
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (node->m_bRetryPending)
    {
        ChangeState(UTASK_WAITING, "", 0, "");
        node->m_bRetryPending = false;
    }
    return node->m_eState == UTASK_WAITING || node->m_eState == UTASK_PAUSED;
}

bool UTaskStaticState::CanBeTaskRelease()
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    for (const TASK_CHILD_INFO& rec : node->m_vecChild)
        if (!rec.m_pChild->CanBeAutoRelease())
            return false;
    return node->m_eState == UTASK_SUCCESS;
}

bool UTaskStaticState::Canceling()
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (node->CanCancel())
        CanceledSelfAndChild(node->m_pReference);
    if (node->m_pParent)
        node->PassChildCanceledUp();
    return true;
}

void UTaskStaticState::HanderChildCanceled(UTaskObject*)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (!node->m_bChildIndependence)
        CanceledSelfAndChild(node->m_pReference);
    else
        ChangeState(node->GetStateFormChild(), nullptr, -1, nullptr);
}

bool UTaskStaticState::Retrying()
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (node->CanRetry())
    {
        node->m_bRetryPending = true;
        RetrySelfAndChild(node->m_pReference);
    }
    if (node->m_pParent)
        node->PassChildRetryUp();
    return true;
}

void UTaskStaticState::HanderChildRetry(UTaskObject*)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (node->m_bRetryAllChild)
    {
        ZUF_ASSERT(UTASK_FAILED == m_pReferenceObject->m_eState);
        RetrySelfAndChild(node->m_pReference);
    }
    else
    {
        ChangeState(UTASK_WAITING, "", 0, "");
    }
}

void UTaskStaticState::Enter(ENUM_UTASK_STATE state, const char* errorInfo, double, const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    switch (state)
    {
    case UTASK_WAITING:
        node->m_eState = state;
        node->RankChanged();
        node->m_dPercent = 0;
        node->m_nCurStep = 0;
        break;
    case UTASK_SUCCESS:
        node->m_eState = state;
        node->RankChanged();
        node->m_nCurStep = node->m_nTotalStep;
        node->m_dPercent = 1.0;
        break;
    case UTASK_FAILED:
    case UTASK_PAUSED:
        node->m_eState = state;
        node->RankChanged();
        break;
    case UTASK_CANCELED:
        node->m_eState = state;
        node->RankChanged();
        CanceledSelfAndChild(node->m_pReference);
        node->m_pReference->NotifyCanceled();
        break;
    default:
        break;
    }
    if (errorInfo)
        node->m_strErrorInfo = errorInfo;
    if (helpTip)
        node->m_strHelpTip = helpTip;
    node->NotifyTaskInfo();
}

void UTaskStaticState::CanceledSelfAndChild(UTaskObject* task)
{
    if (!task)
        return;
    UTaskObjectPrivate* node = UTaskObjectPrivate::Of(task);
    Guard guard(UTaskObjectPrivate::TreeLock());
    node->ChangeState(UTASK_CANCELED, nullptr, -1, nullptr);
    for (size_t i = 0; i < node->m_vecChild.size(); ++i)
    {
        node->m_vecChild[i].m_dPercent = 0;
        CanceledSelfAndChild(node->m_vecChild[i].m_pChild);
    }
}

void UTaskStaticState::RetrySelfAndChild(UTaskObject* task)
{
    if (!task)
        return;
    UTaskObjectPrivate* node = UTaskObjectPrivate::Of(task);
    Guard guard(UTaskObjectPrivate::TreeLock());
    node->ChangeState(UTASK_WAITING, "", 0, "");
    node->m_bRetryPending = true;
    task->NotifyRetry();
    for (size_t i = 0; i < node->m_vecChild.size(); ++i)
    {
        node->m_vecChild[i].m_dPercent = 0;
        RetrySelfAndChild(node->m_vecChild[i].m_pChild);
    }
}

// ---- UTaskProcessState ----

ENUM_UTASK_MODE_STATE UTaskProcessState::GetModeState() { return UTASK_MODE_PROCESS; }

ENUM_UTASK_STATE UTaskProcessState::NotifyProgress(ENUM_UTASK_STATE new_state, const char* errorInfo,
                                                   double percent, const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    ZUF_ASSERT(UTASK_WAITING != new_state && UTASK_PAUSING != new_state && UTASK_CANCELING != new_state);
    if (node->CheckCancel())
    {
        if (new_state == UTASK_CANCELED)
            SetCoreInfo(UTASK_CANCELED, nullptr, -1, nullptr);
        return node->m_eState;
    }
    switch (new_state)
    {
    case UTASK_ACTIVE:
        if (percent < 0 && node->m_nCurStep < node->m_nTotalStep)
            ++node->m_nCurStep;
        if (node->m_nTotalStep > 0)
            node->m_dPercent = percent >= 0 ? percent
                                            : static_cast<double>(node->m_nCurStep) / node->m_nTotalStep;
        else if (percent >= 0)
            node->m_dPercent = percent;
        node->NotifyTaskInfo();
        break;
    case UTASK_SUCCESS:
        ChangeState(UTASK_SUCCESS, errorInfo, percent, helpTip);
        break;
    case UTASK_FAILED:
        SetCoreInfo(UTASK_FAILED, errorInfo, percent, nullptr);
        break;
    case UTASK_CANCELED:
        SetCoreInfo(UTASK_CANCELED, nullptr, -1, nullptr);
        break;
    default:
        break;
    }
    return node->m_eState;
}

void UTaskProcessState::HanderChildNotify(UTaskObject* child, ENUM_UTASK_STATE state, double percent,
                                          const char* errorInfo, const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (state == UTASK_CANCELED)
    {
        HandleChildCancelState(child);
        ChangeState(node->GetStateFormChild(), nullptr, -1, nullptr);
        return;
    }
    if (node->CheckCancel())
        return;
    if (state == UTASK_ACTIVE || state == UTASK_SUCCESS)
    {
        HandleChildNormalState(child, percent, helpTip);
        ChangeState(node->GetStateFormChild(), nullptr, -1, nullptr);
    }
    else if (state == UTASK_FAILED)
    {
        HandleChildFailedState(child, errorInfo, helpTip);
        ChangeState(node->GetStateFormChild(), errorInfo, percent, helpTip);
    }
}

ENUM_UTASK_STATE UTaskProcessState::NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo,
                                                       double percent, const char* helpTip)
{
    NotifyProgress(state, errorInfo, percent, helpTip);
    return m_pReferenceObject->m_eState;
}

bool UTaskProcessState::CanBeTaskRun() { return true; }

bool UTaskProcessState::Canceling() { return m_pReferenceObject->SetCancel(); }

void UTaskProcessState::HanderChildCanceled(UTaskObject* child)
{
    HandleChildCancelState(child);
    ChangeState(m_pReferenceObject->GetStateFormChild(), nullptr, -1, nullptr);
}

void UTaskProcessState::HanderChildRetry(UTaskObject*) { m_pReferenceObject->m_bRetryPending = true; }

void UTaskProcessState::Enter(ENUM_UTASK_STATE state, const char*, double percent, const char*)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    if (state == UTASK_CANCELING)
    {
        node->m_eState = UTASK_CANCELING;
        node->RankChanged();
    }
    else
    {
        node->m_eState = UTASK_ACTIVE;
        node->RankChanged();
        if (percent >= 0)
            node->m_dPercent = percent;
    }
    node->NotifyTaskInfo();
}

void UTaskProcessState::HandleChildNormalState(UTaskObject* child, double percent, const char* helpTip)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    Guard guard(UTaskObjectPrivate::TreeLock());
    if (TASK_CHILD_INFO* rec = node->FindChildRecord(child))
    {
        node->m_dPercent += (percent - rec->m_dPercent) * rec->m_dWeight;
        if (percent > 0)
            rec->m_dPercent = percent;
    }
    if (helpTip)
        node->m_strHelpTip = helpTip;
    node->NotifyTaskInfo();
}

void UTaskProcessState::HandleChildFailedState(UTaskObject* child, const char* errorInfo, const char* helpTip)
{
    if (!child)
        return;
    UTaskObjectPrivate* node = m_pReferenceObject;
    Guard guard(UTaskObjectPrivate::TreeLock());
    if (!node->m_bChildIndependence)
    {
        const double failedPercent = UTaskObjectPrivate::Of(child)->m_dPercent;
        for (size_t i = 0; i < node->m_vecChild.size(); ++i)
        {
            UTaskObject* other = node->m_vecChild[i].m_pChild;
            if (other != child)
                UTaskObjectPrivate::Of(other)->m_pCurState->SetCoreInfo(UTASK_FAILED, errorInfo, failedPercent,
                                                                       helpTip);
        }
    }
    UTaskObjectPrivate::Of(child)->NotifyTaskInfo();
}

void UTaskProcessState::HandleChildCancelState(UTaskObject* p_obj)
{
    UTaskObjectPrivate* node = m_pReferenceObject;
    Guard guard(UTaskObjectPrivate::TreeLock());
    ZUF_ASSERT(UTASK_CANCELED == p_obj->GetState());
    if (!node->m_bChildIndependence)
    {
        for (size_t i = 0; i < node->m_vecChild.size(); ++i)
        {
            UTaskObject* other = node->m_vecChild[i].m_pChild;
            if (other != p_obj)
                UTaskObjectPrivate::Of(other)->m_pCurState->SetCoreInfo(UTASK_CANCELED, nullptr, -1, nullptr);
        }
        return;
    }
    // Independent children: the canceled child's weight is spread evenly
    // over the children that are not canceled, and the percent recomputed
    // from their weights and last percents. The canceled record keeps no
    // weight, so a later event or recomputation does not spread it twice.
    TASK_CHILD_INFO* canceled = node->FindChildRecord(p_obj);
    if (!canceled)
        return;
    size_t remaining = 0;
    for (const TASK_CHILD_INFO& rec : node->m_vecChild)
        if (UTaskObjectPrivate::Of(rec.m_pChild)->m_eState != UTASK_CANCELED)
            ++remaining;
    if (remaining == 0)
        return;
    const double share = canceled->m_dWeight / static_cast<double>(remaining);
    canceled->m_dWeight = 0;
    double sum = 0;
    for (TASK_CHILD_INFO& rec : node->m_vecChild)
    {
        if (UTaskObjectPrivate::Of(rec.m_pChild)->m_eState == UTASK_CANCELED)
            continue;
        rec.m_dWeight += share;
        sum += rec.m_dWeight * rec.m_dPercent;
    }
    node->m_dPercent = sum;
}

void UTaskProcessState::NotifyCanceled() { SetCoreInfo(UTASK_CANCELED, nullptr, -1, nullptr); }

void UTaskProcessState::NotifyFailed(const char* errorInfo, double percent)
{
    SetCoreInfo(UTASK_FAILED, errorInfo, percent, nullptr);
}
