#pragma once

#include "ResUserInfo.h"
#include "UObject.h"
#include "ZufBaseExport.h"

#include <list>

// Arbitrates one shared resource among the top-level applicants, which ask
// it through synchronous messages carrying their requests (see
// ResUserInfo.h). The candidates are kept by priority, the highest first,
// and among equal priorities the latest first; the current user is the
// first candidate that did not abdicate. Whenever the user may have changed
// it publishes MSG_RES_USER_CHANGED.
//
// Candidates are told apart by applicant only. Main task only; nothing is
// locked.
class ZUF_BASE_EXPORT UResManager : public UObject
{
public:
    UResManager(UObject* parent, int id);
    ~UResManager() override;

    void HandleSyncMessage(UMessage* msg) override;

protected:
    using CandidateList = std::list<ResUserInfo*>;

    // The capture: SHORTLY when the requester is the user afterwards.
    virtual ResourceCaptureResult EndowUse(const ResUserInfo* requester);
    // The release.
    virtual void TerminateUse(const ResUserInfo* requester);
    virtual bool AbdicateUse(const ResUserInfo* requester);
    // With flag the candidate passes only a user of lower priority.
    virtual bool RegainUse(const ResUserInfo* requester, bool flag);
    // ResUsingStatus: 0, 1 or 2.
    virtual int UseStatus(const ResUserInfo* requester);
    // Every message that is not a request.
    virtual void Dispatch(UMessage* msg);
    virtual void UserChanged();
    virtual void OnChangeResource(ResUserInfo* info);
    virtual void OnSuspendUse(const ResUserInfo& old);
    virtual void OnResumeUse(const ResUserInfo& old);

    bool HasUser() const { return m_pCurUser != m_Candidates.end(); }
    CandidateList::iterator FindElem(const ResUserInfo* info);

    CandidateList::iterator m_pCurUser;
    CandidateList m_Candidates;

private:
    CandidateList::iterator InsertCandidate(const ResUserInfo* requester);
    void RemoveCandidate(const ResUserInfo* requester);
    CandidateList::iterator GetFirstActiveCandidate();
    void SuspendUse(const ResUserInfo& old);
    void ResumeUse(const ResUserInfo& old);
};
