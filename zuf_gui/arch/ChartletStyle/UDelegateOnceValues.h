#pragma once

#include "ZufGuiExport.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>

// The values the delegates read once per process and keep: layout
// integers, images fetched at first paint, the item generators. Keeping
// them in one place lets a test program start again from a clean process
// state with ResetForTesting. Values are made on first use under a lock
// (so concurrent first use is safe); reading them afterwards is for the
// GUI thread.
class ZUF_GUI_EXPORT UDelegateOnceValues
{
public:
    static UDelegateOnceValues* Instance();

    // The value kept under (T, name); made by make () -> T* (owned) on
    // the first call. The pointer stays valid until ResetForTesting.
    template <class T, class Make> T* Once(const std::string& name, Make make)
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        std::shared_ptr<void>& slot = m_Values[std::make_pair(std::type_index(typeid(T)), name)];
        if (!slot)
            slot = std::shared_ptr<T>(make());
        return static_cast<T*>(slot.get());
    }

    // The integer of a layout-information key, read at the first call.
    int LayoutInt(const char* key);

    // For test programs: forgets every value, as at process start; the
    // next use reads again. Pointers handed out before are gone.
    void ResetForTesting();

    UDelegateOnceValues(const UDelegateOnceValues&) = delete;
    UDelegateOnceValues& operator=(const UDelegateOnceValues&) = delete;

private:
    UDelegateOnceValues();
    ~UDelegateOnceValues();

    std::recursive_mutex m_Mutex;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_Values;
};
