#pragma once

#include "ResUserInfo.h"
#include "UString.h"
#include "ZufBaseExport.h"

#include <vector>

class UObject;
class UResourceAppInfo;
struct UMessage;

// One party that wants a shared resource (the keys, the run mode, the mouse,
// a menu). It belongs to a context object, which hears what happens to it.
//
// A top-level applicant asks the resource manager (an object found by its
// id) through synchronous messages. An applicant may instead have a senior:
// the senior arbitrates among its juniors by priority and asks its own
// senior, or the manager, on behalf of the junior that leads. The junior
// list is kept in order of leadership: the current junior is the first
// entry with a request that did not abdicate.
//
// Not a framework object. Main task only; nothing is locked.
class ZUF_BASE_EXPORT UResourceApplicant
{
public:
    // Releases its use, lets its juniors go (they become top-level
    // applicants) and leaves its senior.
    virtual ~UResourceApplicant();

    // A copy names the same context, manager, resource and senior (joining
    // its junior list) but starts without juniors: the entries stay with the
    // applicant the juniors know as their senior.
    UResourceApplicant(const UResourceApplicant& other);
    UResourceApplicant& operator=(const UResourceApplicant& other);

    // --- notifications --------------------------------------------------------
    // Give the context MSG_RES_SUSPENDED / MSG_RES_RESUMED (+1 with flag),
    // then pass the notice on to the current junior with the flag set.
    virtual void OnSuspend(UResourceApplicant* by, bool flag);
    virtual void OnResume(UResourceApplicant* by, bool flag);
    // Tell the context, with the resource type.
    virtual void OnResCapturedBy(UObject* by);
    virtual void OnResReleasedBy(UObject* by);
    virtual void OnDispatch(UMessage* msg);
    virtual void NotifyOnReleasingRes(UResourceApplicant* applicant);

    // --- structure -------------------------------------------------------------
    UObject* Context() const { return m_pContext; }
    int GetResManagerId() const { return m_nResManagerId; }
    const UString& GetResType() const { return m_ResType; }
    UResourceApplicant* GetSuperApp() const { return m_pSuperApp; }
    // Leaves the old senior when it differs and joins the new one (without a
    // request) when it is not null. A senior must arbitrate for the same
    // manager; one that is this applicant or one of its juniors is refused.
    void ResetSuperApplicant(UResourceApplicant* senior);

    // a is a senior of this applicant at any distance.
    bool BeJuniorAppOf(const UResourceApplicant* a) const;
    int GetJuniorAppCount() const;
    UResourceApplicant* GetJuniorApp(int index) const;
    // The junior's entry with its current request; null (and reported)
    // outside the list.
    UResourceAppInfo* GetJuniorAppInfo(int index) const;
    bool IsCurrentUser(const UResourceApplicant* a) const;
    bool IsCurrentUser(int index) const;
    // The current junior's entry or applicant; deep descends through the
    // current juniors of current juniors. Null when there is none.
    UResourceAppInfo* GetCurJuniorAppInfo(bool deep) const;
    UResourceApplicant* GetCurJuniorApp(bool deep) const;
    // The applicant that effectively uses the resource below this one.
    UResourceApplicant* GetCurUsingApp();

    // --- requests (to the senior, else to the manager) ---------------------------
    ResUsingStatus CapturingResStatus();
    void ReleaseRes();
    bool AbdicateRes();
    bool RegainRes(bool flag);
    // Hands msg to OnDispatch of the deepest current junior.
    void Dispatch(UMessage* msg);

    // --- a senior arbitrating its juniors ----------------------------------------
    ResourceCaptureResult OnJuniorAppCaptureRes(const ResUserInfo& request, UResourceApplicant* junior);
    void OnJuniorAppChangeRes(const ResUserInfo& request, UResourceApplicant* junior);
    void OnJuniorAppReleaseRes(UResourceApplicant* junior);
    bool OnJuniorAppToAbdicateRes(UResourceApplicant* junior);
    bool OnJuniorRegainRes(UResourceApplicant* junior, bool flag);

protected:
    UResourceApplicant(UObject* context, const UString& resourceType);

    void onSuperAppInvalid() { NameSenior(nullptr); }
    // Sets m_pSuperApp, keeping both seniors' records of who names them.
    void NameSenior(UResourceApplicant* senior);
    void AppendJuniorApp(UResourceApplicant* junior);
    void RemoveJuniorAapp(UResourceApplicant* junior);
    bool HasJuniorApp() const { return !m_JuniorApps.empty(); }
    bool IsFirstChild(const UResourceApplicant* a) const;

    ResourceCaptureResult OnCaptureRes(const ResUserInfo& request);
    void OnChangeRes(const ResUserInfo& request);
    ResUsingStatus JuniorAppCapturingResStatus(UResourceApplicant* junior);
    void OnCurrentJuniorAppChanged(const ResUserInfo& request);
    void HandleMessage(UMessage* msg);

    int m_nResManagerId = 0;

private:
    using JuniorList = std::vector<UResourceAppInfo*>;

    JuniorList::iterator FindJunior(const UResourceApplicant* junior);
    UResourceAppInfo* CurrentEntry() const;
    // Takes the junior's entry out of the list, or makes a new one.
    UResourceAppInfo* TakeJuniorEntry(UResourceApplicant* junior);
    // After a junior left: release this senior's use when no junior is left,
    // and tell the manager.
    void AfterJuniorReleased(UResourceApplicant* junior);
    // A synchronous message to the manager, from the context or from a
    // temporary object.
    long long SendToManager(int managerId, int message, short wParam, long long lParam, bool fromContext) const;
    long long SendToManager(int message, short wParam, const ResUserInfo& request, bool fromContext) const;

    UObject* m_pContext;
    UResourceApplicant* m_pSuperApp = nullptr;
    JuniorList m_JuniorApps;
    // Every applicant that names this one as its senior, with or without an
    // entry in m_JuniorApps: a junior that released its claim has left the
    // list but still asks through this senior, and must be let go with it.
    std::vector<UResourceApplicant*> m_NamedJuniors;
    UString m_ResType;
};
