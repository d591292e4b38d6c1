#pragma once

#include "BriskBaseExport.h"
#include "UUser.h"

#include <string>
#include <vector>

// The workstation's accounts, loaded from the user file on first use and
// written back as a whole after every change of a stored field. Names
// compare byte for byte; the first account of a name counts. Used on the
// host's main thread only.
//
// The user file holds one account per line: name, stored password, role,
// profile path and privilege, each followed by a TAB, then LF. Accounts of
// hidden roles (but "Service"), directory accounts and the nameless account
// are never written, nor the lock, enabled and current-user flags.
class BRISK_BASE_EXPORT UUserCenter
{
public:
    // Created and loaded from the user file on the first call; lives until
    // the process ends.
    static UUserCenter* GetInstance();
    // To be set before the first GetInstance; setting it again is reported
    // and replaces it.
    static void SetFilePath(const std::string& path);
    // For test programs: no collection and no file path, as in a new process.
    static void ResetForTesting();

    UUserCenter(const UUserCenter&) = default;
    UUserCenter(UUserCenter&&) = default;
    UUserCenter& operator=(const UUserCenter&) = default;
    UUserCenter& operator=(UUserCenter&&) = default;

    // Appends a copy of `user`, whose password field holds the clear
    // password, with that turned into its stored form; writes the file when
    // the account is one that is stored. Does not look for an account of the
    // same name. False, adding nothing, when a text of the account holds a
    // TAB, CR or LF, which would break its line in the file.
    bool AddUser(const UUser& user);
    bool DeleteUser(const char* name);
    // Replaces the account of the same name, keeping its stored password.
    bool ModifyUser(const UUser& existed_user);
    void SetUserPassword(const char* name, const char* clear);
    bool EnableUser(const char* name, bool enabled);
    void SetUserLockState(const char* name, bool locked);
    bool SetCurUser(const char* name);
    bool ResetCurUser(const char* name);
    bool RetrieveUser(const char* name, UUser& user) const;
    // Valid until the list changes.
    UUser* GetUserByName(const char* name);
    bool IsUserNameExisted(const char* name) const;
    bool IsUserLocked(const char* name) const;
    bool IsUserPasswordValid(const char* name, const char* clear) const;
    // Every enabled account, without those of hidden roles unless
    // `include_hidden`.
    void ListUsers(std::vector<UUser>& users, bool include_hidden) const;

private:
    UUserCenter() = default;

    std::vector<UUser>::iterator FindUser(const char* name);
    std::vector<UUser>::const_iterator FindUser(const char* name) const;
    bool LoadUsers();
    static bool ParseOneLine(const std::string& line, UUser& user);
    static bool ParseOneField(const std::string& line, size_t& pos, std::string& field);
    void FlushUsers();

    static UUserCenter* mInstance;
    static std::string mUserCollectionPath;

    std::vector<UUser> mUsers;
    // A file made on Windows may start with a UTF-8 byte-order mark; a
    // rewrite keeps it.
    bool mHasByteOrderMark = false;
};
