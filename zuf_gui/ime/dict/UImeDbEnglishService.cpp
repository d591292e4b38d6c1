#include "UImeDbEnglishService.h"

#include "UApplicationDict.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UImeDictStatement.h"
#include "UImeEngDefCustom.h"

#include <filesystem>
#include <system_error>

namespace
{
constexpr const char* kTablePrefix = "SysImeDict_";
constexpr int kUserWordType = 1;

std::string LowerCase(std::string str_text)
{
    for (char& c : str_text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return str_text;
}
} // namespace

UImeDbEnglishService::UImeDbEnglishService() = default;

UImeDbEnglishService::~UImeDbEnglishService()
{
    CloseSession(m_pUserSession);
}

bool UImeDbEnglishService::InitDb()
{
    const std::string str_system = Location("ENGLISHDICT_SYS");
    const std::string str_user = Location("ENGLISHDICT_USER");
    if (str_system.empty() || str_user.empty())
        return false;
    bool isSuccess = true;
    std::error_code error;
    if (std::filesystem::exists(str_user, error))
    {
        if (ReadFileVersion(str_user) < ReadFileVersion(str_system))
        {
            // An outdated copy is replaced as a whole; when that fails the
            // old copy stays in use.
            CopyDictFile(str_user, str_system);
        }
    }
    else
    {
        MakeFolderOf(str_user);
        isSuccess = CopyDictFile(str_user, str_system);
        ZUF_ASSERT(isSuccess);
    }
    delete m_pUserSession;
    m_pUserSession = OpenSession(str_user);
    return isSuccess;
}

int UImeDbEnglishService::SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                      int n_limit, int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes)
{
    if (vec_keys.empty() || vec_keys[0].empty())
        return 0;
    const std::string str_table = TableName(kTablePrefix, vec_keys[0]);
    if (str_table.empty())
        return 0;
    const std::string str_letters = InitialLetters(vec_keys);
    const std::string str_pattern = JoinKeys(vec_keys, b_fuzzy);
    SearchApplicationDicts(vec_keys, vec_words, b_fuzzy, vec_codes);

    // A group's type is the highest of its rows, so that a stored word and
    // a user word of the same spelling sort by the user word's type.
    UImeDictStatement query(m_pUserSession,
                            "SELECT CONTENT, WORD FROM " + str_table +
                                " WHERE TYPE <> 0 AND LETTERS LIKE ?1 AND WORD LIKE ?2"
                                " GROUP BY LETTERS, WORD, CONTENT"
                                " ORDER BY MAX(TYPE) DESC, SUM(CLICK) DESC, SUM(COUNT) DESC" +
                                LimitClause(n_limit, n_offset, 3));
    query.Bind(str_letters).Bind(str_pattern);
    if (n_limit > 0)
    {
        query.Bind(n_limit);
        if (n_offset > 0)
            query.Bind(n_offset);
    }
    int n_count = 0;
    bool b_caps_asked = false;
    bool b_caps = false;
    query.ForEachRow([&](UDBRecordSet* p_row) {
        if (!b_caps_asked)
        {
            b_caps = IsCapsLockOn();
            b_caps_asked = true;
        }
        const std::string str_content = p_row->ReadString(0, "");
        // A row without content offers nothing.
        if (str_content.empty())
            return;
        const std::string str_candidate = GetTansferStr(str_content, b_caps);
        if (std::find(vec_words.begin(), vec_words.end(), str_candidate) != vec_words.end())
            return;
        vec_words.push_back(str_candidate);
        vec_codes.push_back(p_row->ReadString(1, ""));
        ++n_count;
    });
    return n_count;
}

void UImeDbEnglishService::Update(UImeDefCustom* p_record)
{
    if (p_record == nullptr || !IsLearningOn() || p_record->GetImeUserType() != kUserWordType)
        return;
    UImeEngDefCustom* p_word = static_cast<UImeEngDefCustom*>(p_record);
    p_word->SetType(kUserWordType);
    p_word->SetContent(LowerCase(p_word->GetContent()));
    const std::string str_letters = p_word->GetLetters();
    if (str_letters.empty())
        return;
    p_word->SetLetters(GetTansferStr(p_word->GetLetters(), false));
    p_word->SetContent(GetTansferStr(p_word->GetContent(), false));
    p_word->SetWord(LowerCase(p_word->GetWord()));
    const std::string str_table = TableName(kTablePrefix, str_letters);
    if (str_table.empty())
        return;

    // The type is compared and stored as decimal text; the column's integer
    // affinity makes it a number.
    const std::string str_type = std::to_string(p_word->GetType());
    CountOrInsert(m_pUserSession, str_table,
                  {{"LETTERS", p_word->GetLetters()},
                   {"WORD", p_word->GetWord()},
                   {"CONTENT", p_word->GetContent()},
                   {"TYPE", str_type}},
                  "CLICK",
                  {{"LETTERS", p_word->GetLetters()},
                   {"WORD", p_word->GetWord()},
                   {"CONTENT", p_word->GetContent()},
                   {"TYPE", str_type}});
}

void UImeDbEnglishService::AddApplicationDict(UApplicationDict* p_dict)
{
    if (p_dict == nullptr)
        return;
    for (DictItem& item : p_dict->GetAppDict())
    {
        const std::string::size_type n_first = item.m_strSearch.find_first_not_of(' ');
        item.m_strSearch = (n_first == std::string::npos ? std::string() : item.m_strSearch.substr(n_first)) + "@";
    }
    UImeDbService::AddApplicationDict(p_dict);
}

std::string UImeDbEnglishService::GetTansferStr(const std::string& str_text, bool b_upper)
{
    std::string str_result = str_text;
    if (str_result.empty())
        return str_result;
    char& c_first = str_result[0];
    if (b_upper && c_first >= 'a' && c_first <= 'z')
        c_first = static_cast<char>(c_first - 'a' + 'A');
    else if (!b_upper && c_first >= 'A' && c_first <= 'Z')
        c_first = static_cast<char>(c_first - 'A' + 'a');
    return str_result;
}
