#pragma once

// The application change observer over a real back end: two 2-D images
// (kind 1) under the chief controller at 4194, the observer as its
// application observer and the default translators registered. Handlers a
// test registers leave the set with the test; the translator table is left
// empty, as it was found.

#include "BackEndTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UAppImgChangeHandler.h"
#include "UBackEndImgParam.h"
#include "UChangeObserverForApp.h"
#include "UImgChangeTranslatorForApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace appchange_test {

using Codes = std::set<int>;
using Batch = std::map<UGUID, Codes>;

// What every notification with anything in it gives the null GUID.
inline const Codes kAny = {178};

inline Batch Plain(const AppImgChangeBatch& batch)
{
    Batch plain;
    for (const auto& [image, codes] : batch)
        for (AppInterestedImgChange code : codes)
            plain[image].insert(int(code));
    return plain;
}

// Notes every batch it is handed, and its own name into a shared log.
class RecordingHandler : public UAppImgChangeHandler {
public:
    explicit RecordingHandler(std::string name = "", std::vector<std::string>* log = nullptr)
        : m_strName(std::move(name)), m_pLog(log)
    {
    }
    void OnChangeHappened(const AppImgChangeBatch& batch) override
    {
        batches.push_back(Plain(batch));
        if (m_pLog != nullptr)
            m_pLog->push_back(m_strName);
        if (onCall)
            onCall();
    }
    std::vector<Batch> batches;
    std::function<void()> onCall;

private:
    std::string m_strName;
    std::vector<std::string>* m_pLog;
};

// Notes every call of either operation; Translate answers `code`.
class RecordingTranslator : public UImgChangeTranslatorForApp {
public:
    explicit RecordingTranslator(int answer = 0, bool* deleted = nullptr) : m_nAnswer(answer), m_pDeleted(deleted) {}
    ~RecordingTranslator() override
    {
        if (m_pDeleted != nullptr)
            *m_pDeleted = true;
    }
    void TranslateInto(const UGUID& image, int changeId, long long value, AppImgChangeBatch& output) override
    {
        calls.push_back("into " + std::to_string(changeId) + "=" + std::to_string(value));
        output[image].insert(static_cast<AppInterestedImgChange>(900));
    }
    int Translate(const UGUID&, int changeId, long long value) override
    {
        calls.push_back("one " + std::to_string(changeId) + "=" + std::to_string(value));
        return m_nAnswer;
    }
    std::vector<std::string> calls;

private:
    int m_nAnswer;
    bool* m_pDeleted;
};

struct AppChangeTest : BackEndTest {
    void SetUp() override
    {
        BackEndTest::SetUp();
        backEnd->AddImageParam(0, 0, 0, 400, 300);
        backEnd->AddImageParam(1, 400, 0, 800, 300);
        first = UBackEndImgParam::GuidOfIndex(0);
        second = UBackEndImgParam::GuidOfIndex(1);
        chief->AddAppObserver(&appObserver);
        ClearImgChangeTranslatorsForTesting();
        RegisterDefaultImgChangeTranslators();
    }
    void TearDown() override
    {
        for (UAppImgChangeHandler* handler : registered)
            UnregisterAppImgChangeHandler(handler);
        ClearImgChangeTranslatorsForTesting();
        chief->RemoveObserver(&appObserver);
        EXPECT_EQ(asserts.Reported(), expectedAsserts);
        BackEndTest::TearDown();
    }
    void Register(UAppImgChangeHandler* handler)
    {
        registered.push_back(handler);
        RegisterAppImgChangeHandler(handler);
    }
    // The image's kind, as the back end keeps it.
    void SetKind(const UGUID& image, int kind) const
    {
        const_cast<UBackEndImgParam*>(backEnd->FindImageParam(image))->kind = kind;
    }
    // Records the changes inside one change bracket of the chief controller,
    // as the back end does for a message; the observers are told at its end.
    void Announce(const UChangeSet& changes) const
    {
        chief->OnChangeBegin();
        for (const auto& [image, records] : changes)
            for (const UChangeRecord& r : records)
                UChangeCollector::Instance().RecordChange(image, r.nId, r.nValue);
        chief->OnChangeEnd();
    }
    // The batch TranslateChanges makes of one image's changes.
    Batch Translated(const UGUID& image, std::initializer_list<std::pair<int, long long>> changes) const
    {
        UImgChangeTable table;
        for (const auto& [id, value] : changes)
            table[image][id] = value;
        AppImgChangeBatch output;
        TranslateChanges(table, output);
        return Plain(output);
    }

    static const UGUID& Null()
    {
        static const UGUID null(0);
        return null;
    }

    ScopedAssertRecorder asserts;
    std::vector<std::string> expectedAsserts;
    UChangeObserverForApp appObserver;
    std::vector<UAppImgChangeHandler*> registered;
    UGUID first = UGUID(0), second = UGUID(0);
};

} // namespace appchange_test
