#include "UDelegateOnceValues.h"

#include "ULayoutInfoFile.h"

UDelegateOnceValues* UDelegateOnceValues::Instance()
{
    static UDelegateOnceValues instance;
    return &instance;
}

UDelegateOnceValues::UDelegateOnceValues() = default;

UDelegateOnceValues::~UDelegateOnceValues() = default;

int UDelegateOnceValues::LayoutInt(const char* key)
{
    return *Once<int>(key, [key] { return new int(ULayoutInfoFile::GetInstance()->GetKeyValue(key)); });
}

void UDelegateOnceValues::ResetForTesting()
{
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> values;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        values.swap(m_Values);
    }
    // The values are destroyed outside the lock: a value's destructor may
    // use the cache itself.
}
