/*
 * Supplies what the dictionary services have in common: the list of application dictionaries,
 * questions to other managers by synchronous message, and the SQL and file steps that derived
 * services combine. A derived search builds its text with JoinKeys and LimitClause and runs it
 * through AppendCodedWords, while learning goes through CountOrInsert. The dictionary list is the
 * state kept here, and its mutex guards it from construction until destruction. The database steps
 * take their session as a parameter, so a derived service owns the sessions it opens and must
 * close them.
 */
#include "UImeDbService.h"

#include "UApplicationDict.h"
#include "UAtomicFileReplace.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UEnvironmentConfig.h"
#include "UFile.h"
#include "UFileUtil.h"
#include "UImeDictStatement.h"
#include "UObject.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace
{
constexpr int kImeManager = 0x1001003;
constexpr int kKeyboard = 0x1000004;
constexpr int kMessageManager = 0x1000001;
constexpr int kMsgCurrentMethod = 0x100001C;
constexpr int kMsgLearning = 0x100001D;
constexpr int kMsgKeyState = 0x1001080;
constexpr short kKeyCapsLock = 9;
constexpr int kMsgIntelligentInput = 0x1001194;

// UFile open modes: read only; write only, created or emptied.
constexpr unsigned short kReadExisting = 0x0000;
constexpr unsigned short kWriteEmptied = 0x0001 | 0x0300;
constexpr std::int32_t kCopyBlock = 1 << 16;

bool FileExists(const std::string& str_path)
{
    // The overload with an error code makes an unreadable path count as missing instead of
    // throwing.
    std::error_code error;
    return !str_path.empty() && std::filesystem::is_regular_file(str_path, error);
}

// Copies the whole source into the emptied target and writes it through
// to the device.
bool CopyContent(const std::string& str_target, const std::string& str_source)
{
    UFile source;
    UFile target;
    if (!source.Open(str_source.c_str(), kReadExisting) || !target.Open(str_target.c_str(), kWriteEmptied))
        return false;
    // The length is read once and sets how much must arrive; the copy succeeds only when that many
    // bytes were written.
    const std::int64_t n_length = source.GetLength();
    if (n_length < 0)
        return false;
    // CopyFrom may stop short of the full length; the loop below then carries on from the count it
    // returned, in blocks of 65536 bytes.
    std::int64_t n_done = target.CopyFrom(source, n_length);
    if (n_done < 0)
        return false;
    std::vector<unsigned char> vec_block(kCopyBlock);
    while (n_done < n_length)
    {
        const std::int32_t n_read = source.Read(vec_block.data(), kCopyBlock);
        // Reading nothing before the full length means the source ended early, so the copy fails
        // rather than passing for a whole file.
        if (n_read <= 0)
            return false;
        if (target.Write(vec_block.data(), n_read) != n_read)
            return false;
        n_done += n_read;
    }
    // Closing counts towards success too, and the target must be closed before CopyDictFile
    // renames it into place.
    return target.Flush() && target.Close();
}
} // namespace

UImeDbService::UImeDbService() : m_pAppDicts(new std::vector<UApplicationDict*>) {}

// Takes no lock, so no other thread may still be adding or searching when the service is deleted.
UImeDbService::~UImeDbService()
{
    for (UApplicationDict* p_dict : *m_pAppDicts)
        delete p_dict;
    delete m_pAppDicts;
    USysLog::Instance()->Info("zuvavir.zuf.gui", UStrLogItem("%s", "Release UImeDbService"));
}

// The base has no database to open; a derived service opens its sessions in its override.
bool UImeDbService::InitDb()
{
    return true;
}

// Default for a service without prefix search: the lists stay untouched and the count is 0.
int UImeDbService::SerachFuzzyWords(std::vector<std::string>, std::vector<std::string>&, int, int,
                                    std::vector<std::string>&)
{
    return 0;
}

void UImeDbService::SearchRemainderWords(const std::string&, const std::string&, std::vector<std::string>&, int, int,
                                         std::vector<std::string>&)
{
}

void UImeDbService::AddApplicationDict(UApplicationDict* p_dict)
{
    if (p_dict == nullptr)
        return;
    const std::string str_name = p_dict->GetImeAppDictId();
    std::lock_guard<std::mutex> guard(m_AppDictLock);
    // The check for a held name and the insertion share one lock, so two threads adding the same
    // name cannot both get in.
    for (const UApplicationDict* p_held : *m_pAppDicts)
    {
        if (p_held->GetImeAppDictId() == str_name)
            return;
    }
    // The newest dictionary goes to the front, so its candidates come before those of the
    // dictionaries added earlier.
    m_pAppDicts->insert(m_pAppDicts->begin(), p_dict->Clone());
}

void UImeDbService::RemoveApplicationDict(const std::string& str_name)
{
    UApplicationDict* p_removed = nullptr;
    {
        std::lock_guard<std::mutex> guard(m_AppDictLock);
        const auto found = std::find_if(m_pAppDicts->begin(), m_pAppDicts->end(), [&](const UApplicationDict* p) {
            return p->GetImeAppDictId() == str_name;
        });
        if (found == m_pAppDicts->end())
            return;
        // The pointer is saved before the erase, which invalidates the iterator.
        p_removed = *found;
        m_pAppDicts->erase(found);
    }
    // Deleted after the lock is released, so a slow destructor does not hold up other users of the
    // list, and one that calls back into the service does not deadlock.
    delete p_removed;
}

void UImeDbService::LookUpVocabularies(const std::string&, std::vector<std::string>&, int) {}

std::vector<std::string> UImeDbService::GetApplicationDictNames() const
{
    std::vector<std::string> vec_names;
    std::lock_guard<std::mutex> guard(m_AppDictLock);
    for (const UApplicationDict* p_dict : *m_pAppDicts)
        vec_names.push_back(p_dict->GetImeAppDictId());
    return vec_names;
}

void UImeDbService::SearchApplicationDicts(const std::vector<std::string>& vec_keys,
                                           std::vector<std::string>& vec_words, bool b_fuzzy,
                                           std::vector<std::string>& vec_codes)
{
    // Asked before the lock is taken, so whatever handles the message can use the dictionary list
    // itself. Only the answer 1 counts as on.
    if (Ask(kMessageManager, kMsgIntelligentInput, 0) != 1)
        return;
    // Held for the whole search, so no dictionary is removed and freed while it is being asked.
    // The mutex is not recursive: an ImeSearch that adds or removes a dictionary of this service
    // on the same thread would deadlock.
    std::lock_guard<std::mutex> guard(m_AppDictLock);
    for (UApplicationDict* p_dict : *m_pAppDicts)
        p_dict->ImeSearch(vec_keys, vec_words, b_fuzzy, vec_codes);
}

void UImeDbService::SearchApplicationDictsByPrefix(const std::vector<std::string>& vec_keys,
                                                   std::vector<std::string>& vec_words,
                                                   std::vector<std::string>& vec_codes)
{
    if (Ask(kMessageManager, kMsgIntelligentInput, 0) != 1)
        return;
    // The same rule as in SearchApplicationDicts: the lock covers every call, and ImeFuzzySearch
    // must not come back to the list.
    std::lock_guard<std::mutex> guard(m_AppDictLock);
    for (UApplicationDict* p_dict : *m_pAppDicts)
        p_dict->ImeFuzzySearch(vec_keys, vec_words, vec_codes);
}

long long UImeDbService::Ask(int n_receiver, int n_message, short n_wparam)
{
    // A temporary sender is enough because the answer is the return value of the synchronous call.
    UObject sender(nullptr, 0);
    return sender.SendSyncMessage(n_receiver, n_message, n_wparam, 0);
}

int UImeDbService::CurrentInputMethod()
{
    return static_cast<int>(Ask(kImeManager, kMsgCurrentMethod, 0));
}

bool UImeDbService::IsLearningOn()
{
    return Ask(kImeManager, kMsgLearning, 0) != 0;
}

bool UImeDbService::IsCapsLockOn()
{
    return Ask(kKeyboard, kMsgKeyState, kKeyCapsLock) != 0;
}

std::string UImeDbService::TableName(const char* sz_prefix, const std::string& str_key)
{
    if (str_key.empty())
        return std::string();
    char c_letter = str_key[0];
    if (c_letter >= 'a' && c_letter <= 'z')
        c_letter = static_cast<char>(c_letter - 'a' + 'A');
    // This check is what allows the letter into the statement text: digits, punctuation and the
    // first byte of a multi-byte character all give an empty name. For "wq" the letter is W, and
    // callers take an empty name as nothing to do.
    if (c_letter < 'A' || c_letter > 'Z')
        return std::string();
    return std::string(sz_prefix) + c_letter;
}

std::string UImeDbService::InitialLetters(const std::vector<std::string>& vec_keys)
{
    std::string str_letters;
    for (const std::string& str_key : vec_keys)
    {
        if (!str_key.empty())
            str_letters += str_key[0];
    }
    return str_letters;
}

// The keys "ni" and "hao" give "ni%hao%" with wildcards, a LIKE pattern that lets each key be
// continued, and "nihao" without.
std::string UImeDbService::JoinKeys(const std::vector<std::string>& vec_keys, bool b_wildcards)
{
    std::string str_joined;
    for (const std::string& str_key : vec_keys)
    {
        if (str_key.empty())
            continue;
        str_joined += str_key;
        if (b_wildcards)
            str_joined += "%";
    }
    return str_joined;
}

// A limit of 10, an offset of 20 and a first parameter of 2 give " LIMIT ?2 OFFSET ?3". An offset
// without a limit is dropped, since SQLite accepts OFFSET only after LIMIT.
std::string UImeDbService::LimitClause(int n_limit, int n_offset, int n_first_param)
{
    if (n_limit <= 0)
        return std::string();
    std::string str_clause = " LIMIT ?" + std::to_string(n_first_param);
    if (n_offset > 0)
        str_clause += " OFFSET ?" + std::to_string(n_first_param + 1);
    return str_clause;
}

int UImeDbService::AppendCodedWords(UDBSession* p_session, const std::string& str_sql,
                                    const std::vector<std::string>& vec_values, int n_limit, int n_offset,
                                    std::vector<std::string>& vec_words, std::vector<std::string>& vec_codes,
                                    bool b_keep_empty)
{
    UImeDictStatement statement(p_session, str_sql);
    for (const std::string& str_value : vec_values)
        statement.Bind(str_value);
    // These conditions must stay the same as those in LimitClause, and its first parameter must be
    // one more than the number of values bound above; otherwise the numbers land on the wrong
    // placeholders.
    if (n_limit > 0)
    {
        statement.Bind(n_limit);
        if (n_offset > 0)
            statement.Bind(n_offset);
    }
    int n_count = 0;
    statement.ForEachRow([&](UDBRecordSet* p_row) {
        const std::string str_word = p_row->ReadString(1, "");
        // Compared with everything already in the list, including words from application
        // dictionaries or an earlier query. SQL applies the limit before this check, so a query
        // with limit 10 that returns 3 known words adds only 7.
        if ((str_word.empty() && !b_keep_empty) ||
            std::find(vec_words.begin(), vec_words.end(), str_word) != vec_words.end())
            return;
        vec_words.push_back(str_word);
        vec_codes.push_back(p_row->ReadString(0, ""));
        ++n_count;
    });
    return n_count;
}

void UImeDbService::CountOrInsert(UDBSession* p_session, const std::string& str_table, const ColumnValues& vec_match,
                                  const char* sz_counter, const ColumnValues& vec_insert)
{
    // Placeholders are numbered in the order of the pairs: WUBI and WORDS give "WUBI = ?1 AND
    // WORDS = ?2". An empty vec_match would leave WHERE without a condition, so at least one pair
    // is needed.
    std::string str_where;
    for (std::size_t n = 0; n < vec_match.size(); ++n)
        str_where += std::string(n == 0 ? "" : " AND ") + vec_match[n].first + " = ?" + std::to_string(n + 1);
    UImeDictStatement lookup(p_session, "SELECT ID FROM " + str_table + " WHERE " + str_where);
    for (const auto& column : vec_match)
        lookup.Bind(column.second);
    bool b_found = false;
    std::int32_t n_id = 0;
    lookup.ForEachRow([&](UDBRecordSet* p_row) {
        // ForEachRow has no way to stop early, so further matches are skipped here and only the
        // first row's counter is raised.
        if (b_found)
            return;
        n_id = p_row->ReadInt(0);
        b_found = true;
    });
    if (b_found)
    {
        // A counter left empty by an earlier insert counts from 0.
        UImeDictStatement(p_session, "UPDATE " + str_table + " SET " + sz_counter + " = IFNULL(" + sz_counter +
                                         ", 0) + 1 WHERE ID = ?1")
            .Bind(n_id)
            .Execute();
        return;
    }
    // Columns and placeholders grow together, so the binding loop below can follow the same order:
    // three pairs give three names and "?1, ?2, ?3".
    std::string str_columns;
    std::string str_params;
    for (std::size_t n = 0; n < vec_insert.size(); ++n)
    {
        str_columns += std::string(n == 0 ? "" : ", ") + vec_insert[n].first;
        str_params += std::string(n == 0 ? "?" : ", ?") + std::to_string(n + 1);
    }
    UImeDictStatement insert(p_session,
                             "INSERT INTO " + str_table + " (" + str_columns + ") VALUES (" + str_params + ")");
    for (const auto& column : vec_insert)
        insert.Bind(column.second);
    insert.Execute();
}

// Taking the pointer by reference clears the caller's own member, so closing the same one again
// does nothing.
void UImeDbService::CloseSession(UDBSession*& p_session)
{
    if (p_session != nullptr)
        p_session->CloseDatabase();
    delete p_session;
    p_session = nullptr;
}

// The caller owns the returned session and ends it with CloseSession.
UDBSession* UImeDbService::OpenSession(const std::string& str_path)
{
    UDBSession* p_session = new UDBSession(str_path.c_str());
    if (p_session->IsDBOpenSuccess())
        return p_session;
    delete p_session;
    return nullptr;
}

int UImeDbService::ReadFileVersion(const std::string& str_path)
{
    // A result of 0 is also what SQLite reports for a database whose user version was never set,
    // so it does not prove that the file is missing.
    if (!FileExists(str_path))
        return 0;
    UDBSession session(str_path.c_str());
    return session.IsDBOpenSuccess() ? session.GetDBCustomVersion("main") : 0;
}

bool UImeDbService::CopyDictFile(const std::string& str_user, const std::string& str_system)
{
    if (!FileExists(str_system))
        return false;
    UAtomicFileReplace replace;
    if (!replace.Prepare(str_user.c_str()))
        return false;
    // Any return before Commit leaves the file at the user path unreplaced.
    if (!CopyContent(replace.TempPath(), str_system))
        return false;
    return replace.Commit();
}

std::string UImeDbService::Location(const char* sz_key)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    // A std::string must not be built from a null pointer, so a missing location becomes empty
    // text.
    return sz_value != nullptr ? sz_value : "";
}

std::string UImeDbService::FolderOf(const std::string& str_path)
{
    UFileUtil util;
    UString str_folder;
    if (!util.GetFilePath(UString(str_path.c_str()), str_folder))
        return std::string();
    return str_folder.CStr();
}

std::string UImeDbService::FileNameOf(const std::string& str_path)
{
    // Without a separator of the path's own kind the path is the name.
    const std::string str_folder = FolderOf(str_path);
    if (str_folder.empty())
        return str_path;
    // The folder of an entry of the root is the separator itself.
    const char c_last = str_folder.back();
    // For "/a/b.db" the folder is "/a" and one more character, the separator, is skipped; for
    // "/b.db" the folder "/" already contains it.
    const std::string::size_type n_skip = c_last == '/' || c_last == '\\' ? 0 : 1;
    // The cap keeps the start within the path, since substr throws when it lies beyond the end.
    return str_path.substr(std::min(str_folder.size() + n_skip, str_path.size()));
}

void UImeDbService::MakeFolderOf(const std::string& str_path)
{
    const std::string str_folder = FolderOf(str_path);
    if (str_folder.empty())
        return;
    UFileUtil util;
    // The outcome is not reported; a caller notices a folder that could not be made only when it
    // writes there.
    util.RecurBuildDir(str_folder.c_str());
}
