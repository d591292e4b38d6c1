#include "UImeDbChineseService.h"

#include "UDBSession.h"
#include "UFileUtil.h"
#include "UImeDbEnglishService.h"
#include "UImeDbPinYinService.h"
#include "UImeDbWuBiService.h"

#include <filesystem>
#include <system_error>

UImeDbChineseService::UImeDbChineseService() = default;

UImeDbChineseService::~UImeDbChineseService()
{
    for (auto& entry : m_mapImeServices)
        delete entry.second;
}

bool UImeDbChineseService::InitDb()
{
    for (auto& entry : m_mapImeServices)
        delete entry.second;
    m_mapImeServices.clear();
    m_mapImeServices[kMethodPinYin] = new UImeDbPinYinService;
    m_mapImeServices[kMethodEnglish] = new UImeDbEnglishService;
    m_mapImeServices[kMethodWuBi] = new UImeDbWuBiService;
    for (int n_method : {kMethodPinYin, kMethodEnglish, kMethodWuBi})
        m_mapImeServices[n_method]->InitDb();
    return true;
}

UImeDbService* UImeDbChineseService::ServiceFor(int n_method) const
{
    if (n_method < kMethodPinYin || n_method > kMethodEnglish)
        return nullptr;
    return GetSubService(n_method);
}

UImeDbService* UImeDbChineseService::GetSubService(int n_method) const
{
    const auto found = m_mapImeServices.find(n_method);
    return found != m_mapImeServices.end() ? found->second : nullptr;
}

int UImeDbChineseService::SearchWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                      int n_limit, int n_offset, bool b_fuzzy, std::vector<std::string>& vec_codes)
{
    UImeDbService* p_service = ServiceFor(CurrentInputMethod());
    return p_service != nullptr
               ? p_service->SearchWords(std::move(vec_keys), vec_words, n_limit, n_offset, b_fuzzy, vec_codes)
               : 0;
}

int UImeDbChineseService::SerachFuzzyWords(std::vector<std::string> vec_keys, std::vector<std::string>& vec_words,
                                           int n_limit, int n_offset, std::vector<std::string>& vec_codes)
{
    UImeDbService* p_service = ServiceFor(CurrentInputMethod());
    return p_service != nullptr
               ? p_service->SerachFuzzyWords(std::move(vec_keys), vec_words, n_limit, n_offset, vec_codes)
               : 0;
}

void UImeDbChineseService::SearchRemainderWords(const std::string& str_pinyin, const std::string& str_word,
                                                std::vector<std::string>& vec_continuations, int n_limit,
                                                int n_offset, std::vector<std::string>& vec_phrases)
{
    const int n_method = CurrentInputMethod();
    if (n_method != kMethodPinYin && n_method != kMethodEnglish)
        return;
    if (UImeDbService* p_service = ServiceFor(n_method))
        p_service->SearchRemainderWords(str_pinyin, str_word, vec_continuations, n_limit, n_offset, vec_phrases);
}

void UImeDbChineseService::Update(UImeDefCustom* p_record)
{
    if (!IsLearningOn())
        return;
    if (UImeDbService* p_service = ServiceFor(CurrentInputMethod()))
        p_service->Update(p_record);
}

void UImeDbChineseService::AddApplicationDict(UApplicationDict* p_dict)
{
    for (auto& entry : m_mapImeServices)
        entry.second->AddApplicationDict(p_dict);
}

void UImeDbChineseService::RemoveApplicationDict(const std::string& str_name)
{
    for (auto& entry : m_mapImeServices)
        entry.second->RemoveApplicationDict(str_name);
}

void UImeDbChineseService::LookUpVocabularies(const std::string& str_text, std::vector<std::string>& vec_words,
                                              int n_method)
{
    const int n_used = n_method > 0 ? n_method : CurrentInputMethod();
    if (UImeDbService* p_service = ServiceFor(n_used))
        p_service->LookUpVocabularies(str_text, vec_words, n_used);
}

std::string UImeDbChineseService::StartSearch(const std::vector<std::string>& vec_keys,
                                              std::vector<std::string>& vec_words,
                                              std::vector<std::string>& vec_codes, bool b_fuzzy, bool b_prefix)
{
    if (vec_keys.empty())
        return std::string();
    if (b_prefix)
        SearchApplicationDictsByPrefix(vec_keys, vec_words, vec_codes);
    else
        SearchApplicationDicts(vec_keys, vec_words, b_fuzzy, vec_codes);
    return TableName(kTablePrefix, vec_keys[0]);
}

UDBSession* UImeDbChineseService::InitChineseDb(const std::string& str_system, const std::string& str_user_dir)
{
    // Without a user folder there is nowhere to keep the copy.
    if (str_system.empty() || str_user_dir.empty())
        return nullptr;
    std::error_code error;
    if (!std::filesystem::exists(str_user_dir, error))
    {
        UFileUtil util;
        util.RecurBuildDir(str_user_dir.c_str());
    }
    // The folder value normally ends with its separator; one is supplied
    // when it does not, so the copy lands inside the folder.
    std::string str_user = str_user_dir;
    if (str_user.back() != '/' && str_user.back() != '\\')
        str_user += '/';
    str_user += FileNameOf(str_system);
    if (std::filesystem::exists(str_user, error))
    {
        if (ReadFileVersion(str_user) < ReadFileVersion(str_system))
            CopyDictFile(str_user, str_system);
    }
    else
    {
        CopyDictFile(str_user, str_system);
    }
    return OpenSession(str_user);
}
