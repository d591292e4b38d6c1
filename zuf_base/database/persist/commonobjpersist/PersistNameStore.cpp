#include "PersistNameStore.h"

#include <mutex>
#include <set>

namespace zuf_persist
{
const char* StableName(const char* sz_name)
{
    if (sz_name == nullptr)
        return nullptr;
    // Column names are few and fixed by the schema; the store only grows by
    // the distinct names a program uses.
    static std::mutex s_lock;
    static std::set<std::string, std::less<>> s_names;
    std::lock_guard<std::mutex> guard(s_lock);
    return s_names.emplace(sz_name).first->c_str();
}
} // namespace zuf_persist
