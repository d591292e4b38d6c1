#pragma once

#include "UApplicationDict.h"
#include "ULock.h"
#include "UThread.h"

#include <atomic>
#include <functional>

// An application dictionary whose word list an application function makes
// on the thread "UIMEThreadApplication", so that a long list does not hold
// up the screen. Once the list is made the dictionary takes it and gives
// itself to the service of the user-interface language, under its own
// lock; unloading sets the cancel flag and withdraws under the same lock,
// so a dictionary withdrawn while its list is still being made is never
// published.
class ZUF_GUI_EXPORT UApplicationDictThread : public UApplicationDict, public UThread
{
public:
    // Makes the word list; it may watch the flag and stop early.
    using Provider = std::function<std::vector<std::string>(const std::atomic<bool>& cancel)>;

    explicit UApplicationDictThread(Provider provider = Provider(), UApplicationDictBehavior* p_search = nullptr,
                                    UApplicationDictBehavior* p_fuzzy = nullptr);
    // The dictionary and the provider; no thread runs for the copy.
    UApplicationDictThread(const UApplicationDictThread& other);
    UApplicationDictThread& operator=(const UApplicationDictThread&) = delete;
    // Waits for a running load to end.
    ~UApplicationDictThread() override;

    UApplicationDict* Clone() const override;
    // Starts the thread when a provider was given; nothing otherwise.
    void LoadApplicationDict() override;
    void UnLoadApplicationDict() override;

protected:
    int Run() override;

private:
    Provider m_Provider;
    ULock m_Lock;
    std::atomic<bool> m_bCancel{false};
};
