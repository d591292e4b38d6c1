#pragma once

// The code inputs' tests: a paged fake service registered for Chinese (13)
// and English (1), the syllable table the pinyin cutting needs, the UTF-8
// code page and the main task, all put back afterwards.

#include "RudevUrudev.h"
#include "UGlobalCharsetCodec.h"
#include "UImeDictServiceManager.h"

#include "KernelTestSupport.h"
#include "PagedImeDbService.h"

#include "../../../zuf_base/tests/pinyin/PinyinTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ime_input_test
{
constexpr int kChineseLanguage = 13;
constexpr int kEnglishLanguage = 1;

// The syllables the cases type.
inline std::vector<std::string> InputSyllables()
{
    return {"a", "an", "gg", "guo", "hao", "ma", "ni", "xi", "xian", "zhong"};
}

// `n` words named after the text, each with the text as its code.
inline PagedImeDbService::Page Words(const std::string& text, int n)
{
    PagedImeDbService::Page page;
    for (int i = 0; i < n; ++i)
        page.emplace_back(text + "#" + std::to_string(i), text);
    return page;
}

class CodeInputTest : public MainTaskTest
{
protected:
    void SetUp() override
    {
        MainTaskTest::SetUp();
        RestorePinyinState();
        m_pInstallation = std::make_unique<PinyinInstallation>();
        m_pInstallation->WriteSyllableTable(InputSyllables());
        UGlobalCharsetCodec::Instance()->SetLanguage(kChineseLanguage);
        m_pChinese = new PagedImeDbService;
        m_pEnglish = new PagedImeDbService;
        UImeDictServiceManager::GetInstance()->RegisterImeService(kChineseLanguage, m_pChinese);
        UImeDictServiceManager::GetInstance()->RegisterImeService(kEnglishLanguage, m_pEnglish);
    }
    void TearDown() override
    {
        UImeDictServiceManager::GetInstance()->UnRegisterImeService(kChineseLanguage);
        UImeDictServiceManager::GetInstance()->UnRegisterImeService(kEnglishLanguage);
        UGlobalCharsetCodec::Instance()->ResetForTesting();
        m_pInstallation.reset();
        RestorePinyinState();
        MainTaskTest::TearDown();
    }

    // The calls as "kind keys/offset" texts, keys joined by commas, split
    // searches marked with "+".
    static std::vector<std::string> Calls(const PagedImeDbService& service)
    {
        std::vector<std::string> calls;
        for (const PagedImeDbService::Call& call : service.m_Calls)
        {
            std::string keys;
            for (const std::string& key : call.keys)
                keys += (keys.empty() ? "" : ",") + key;
            calls.push_back(call.kind + (call.split ? "+ " : " ") + keys + "/" + std::to_string(call.offset));
        }
        return calls;
    }

    PagedImeDbService* m_pChinese = nullptr;
    PagedImeDbService* m_pEnglish = nullptr;
    std::unique_ptr<PinyinInstallation> m_pInstallation;
};
} // namespace ime_input_test
