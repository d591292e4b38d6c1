#pragma once

#include "ZufGuiExport.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class UApplicationDict;
class UDBSession;
class UImeDefCustom;

// The word lists of the input methods for one user-interface language:
// SQLite dictionaries used through user copies of the system files, and the
// application dictionaries, which every search asks before its databases.
// The host registers one service per language with the dictionary service
// manager, which runs InitDb and owns the service.
//
// Searches take the typed code already cut into keys; they append the
// candidates to `words` without duplicates and, for every candidate a
// database gave, the stored code it matched to `codes`, and return how many
// the database gave. Every typed or stored text reaches SQL as a bound
// parameter; only table names, from a fixed prefix and one letter A to Z,
// are part of the statement text.
//
// Everything runs on the main task thread, except that an application
// dictionary loading on its own thread adds itself from there: the list of
// application dictionaries is guarded by a lock of its own.
class ZUF_GUI_EXPORT UImeDbService
{
public:
    UImeDbService();
    virtual ~UImeDbService();
    UImeDbService(const UImeDbService&) = delete;
    UImeDbService& operator=(const UImeDbService&) = delete;

    virtual bool InitDb();
    virtual int SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                            int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes) = 0;
    // Candidates whose stored code begins with the typed keys.
    virtual int SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words, int n_limit,
                                 int n_offset, std::vector<std::string>& vec_codes);
    // What may follow the chosen word typed as `str_pinyin`: the rest of
    // each longer stored phrase to `vec_continuations`, the phrase to
    // `vec_phrases`.
    virtual void SearchRemainderWords(const std::string& str_pinyin, const std::string& str_word,
                                      std::vector<std::string>& vec_continuations, int n_limit, int n_offset,
                                      std::vector<std::string>& vec_phrases);
    // Learns a word the user chose.
    virtual void Update(UImeDefCustom* p_record) = 0;
    // Keeps a clone of the dictionary, in front of those held, unless one of
    // the same name is held; the caller keeps its own object.
    virtual void AddApplicationDict(UApplicationDict* p_dict);
    // Frees the held dictionary of that name.
    virtual void RemoveApplicationDict(const std::string& str_name);
    virtual void LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words, int n_method);

    // The names of the held application dictionaries, front to back.
    std::vector<std::string> GetApplicationDictNames() const;

    // Input-method ids the manager answers.
    static constexpr int kMethodPinYin = 1;
    static constexpr int kMethodWuBi = 2;
    static constexpr int kMethodEnglish = 3;

protected:
    // The held dictionaries' ImeSearch, front to back, when intelligent
    // input is on.
    void SearchApplicationDicts(const std::vector<std::string>& vec_keys, std::vector<std::string>& vec_words,
                                bool b_fuzzy, std::vector<std::string>& vec_codes);
    // The same with ImeFuzzySearch.
    void SearchApplicationDictsByPrefix(const std::vector<std::string>& vec_keys, std::vector<std::string>& vec_words,
                                        std::vector<std::string>& vec_codes);

    // Answers of the input-method manager, the keyboard and the message
    // manager, asked by synchronous message.
    static int CurrentInputMethod();
    static bool IsLearningOn();
    static bool IsCapsLockOn();

    // The table of `sz_prefix` for the upper-cased first byte of the text;
    // empty when that byte is no letter A to Z.
    static std::string TableName(const char* sz_prefix, const std::string& str_key);
    // The first byte of every non-empty key, together.
    static std::string InitialLetters(const std::vector<std::string>& vec_keys);
    // The non-empty keys written together, each followed by "%" when
    // `b_wildcards`.
    static std::string JoinKeys(const std::vector<std::string>& vec_keys, bool b_wildcards);
    // " LIMIT ?n" when the limit is above 0, then " OFFSET ?n+1" when the
    // offset is too; the caller binds them after its own values.
    static std::string LimitClause(int n_limit, int n_offset, int n_first_param);

    // Runs a query whose rows are (stored code, word), binding the values
    // and then the limit and offset that LimitClause asked for; appends each
    // word not yet listed (an empty one only when `b_keep_empty`) and its
    // code. The number appended.
    static int AppendCodedWords(UDBSession* p_session, const std::string& str_sql,
                                const std::vector<std::string>& vec_values, int n_limit, int n_offset,
                                std::vector<std::string>& vec_words, std::vector<std::string>& vec_codes,
                                bool b_keep_empty);
    // Learning: adds 1 to `sz_counter` of the first row of the table whose
    // columns equal the values of `vec_match`, or inserts a row of
    // `vec_insert` when there is none.
    using ColumnValues = std::vector<std::pair<const char*, std::string>>;
    static void CountOrInsert(UDBSession* p_session, const std::string& str_table, const ColumnValues& vec_match,
                              const char* sz_counter, const ColumnValues& vec_insert);

    // Opens a session on the file; null when it cannot be opened.
    static UDBSession* OpenSession(const std::string& str_path);
    // Closes and frees the session, leaving null.
    static void CloseSession(UDBSession*& p_session);
    // The SQLite user version of "main" of the file at the path; 0 when
    // the file is missing or unreadable (it is never created here).
    static int ReadFileVersion(const std::string& str_path);
    // Puts a copy of the system file at the user path in one step: the
    // copy is written to a temporary file beside it and renamed into
    // place, so a crash leaves the old file or none, never a cut one.
    static bool CopyDictFile(const std::string& str_user, const std::string& str_system);
    // Creates every missing folder of the path's folder part.
    static void MakeFolderOf(const std::string& str_path);
    // The path's folder part (up to its last separator of the path's own
    // kind: "/" for a path that begins with one, "\\" otherwise; empty
    // without one) and the file name after it (the whole path then).
    static std::string FolderOf(const std::string& str_path);
    static std::string FileNameOf(const std::string& str_path);
    // The location of the environment configuration; empty when missing.
    static std::string Location(const char* sz_key);

private:
    static long long Ask(int n_receiver, int n_message, short n_wparam);

    // Owned, with every dictionary in it.
    std::vector<UApplicationDict*>* m_pAppDicts;
    mutable std::mutex m_AppDictLock;
};
