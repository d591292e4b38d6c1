#pragma once

#include "BriskBaseExport.h"
#include "UUser.h"

#include <cstdint>
#include <string>
#include <vector>

class UEncryptor;
class ULockSessionUI;
class ULoginUI;

// The log-in session of the process: a copy of the logged-in account, or
// nobody. Log-in, log-out and locking go through the host's dialog and lock
// screen. Used on the host's main thread only.
class BRISK_BASE_EXPORT USession
{
public:
    // The one set-up call of the user manager, before any other use: the
    // host's dialog and lock screen (not owned), the user file and the
    // password transform (not owned). A second call is reported and replaces
    // what the first installed.
    static void PreInitSession(UEncryptor* encryptor, const std::string& user_file, ULoginUI* login_ui,
                               ULockSessionUI* lock_ui);
    // Created on the first call; lives until the process ends. Asking before
    // PreInitSession is reported.
    static USession* GetInstance();
    // For test programs: no session and no dialog or lock screen installed,
    // as in a new process.
    static void ResetForTesting();

    USession(const USession&) = default;
    USession(USession&&) = default;
    USession& operator=(const USession&) = default;
    USession& operator=(USession&&) = default;

    // Null while nobody is logged in.
    UUser* GetCurrentUser();
    const char* GetCurrentUserName() const;
    const char* GetProfilePath() const;
    bool IsAbleTo(std::int32_t ability) const;

    // Asks the log-in dialog for the user.
    void LoginUser();
    // Logs in an account whose password the caller has checked; an unknown
    // name leaves nobody logged in.
    void LoginUser(const char* name);
    void Logout();
    // Shows the lock screen; the user stays logged in.
    void LockSession();

    bool RegisterRole(const char* name, const std::vector<std::int32_t>& abilities);

    static ULoginUI* mpLoginUI;
    static ULockSessionUI* mpLockUI;

private:
    USession() = default;

    void LoginByName(const std::string& name);

    static USession* mInstance;

    UUser mUser;
    bool mNobody = true;
};
