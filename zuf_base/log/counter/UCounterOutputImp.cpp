#include "UCounterOutputImp.h"

#include "UCounterOutputReport.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace
{
struct CounterTable
{
    std::mutex lock;
    std::map<std::string, int32_t> counts;
};

CounterTable& Table()
{
    static CounterTable table;
    return table;
}

// The file holds "name value" lines read back word by word, so a name must
// be one non-empty word: an empty name or one with white space would make
// every line after it unreadable and lose those counters on the next load.
bool IsStorableKey(const char* key)
{
    if (key == nullptr || *key == '\0')
        return false;
    for (const char* p = key; *p != '\0'; ++p)
        if (std::isspace(static_cast<unsigned char>(*p)))
            return false;
    return true;
}
} // namespace

UCounterOutputImp::~UCounterOutputImp() = default;

void UCounterOutputImp::Inital(const char* path)
{
    m_Path = path ? path : "";
    std::ifstream in(m_Path);
    if (!in.is_open())
    {
        std::printf("ERROR FILE OPEN%s\n", m_Path.c_str());
        return;
    }
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    std::string name;
    int32_t value = 0;
    while (in >> name >> value)
        table.counts[name] = value;
}

void UCounterOutputImp::Update(const char* key, uint32_t value)
{
    if (!IsStorableKey(key))
    {
        // The empty key is what every inert counter item carries: nothing to
        // count. A name with white space is a caller's mistake.
        if (key != nullptr && *key != '\0')
            UCounterOutputReport("IsStorableKey(key)", key, __FILE__, __LINE__);
        return;
    }
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    int32_t& count = table.counts[key];
    count = static_cast<int32_t>(static_cast<uint32_t>(count) + value);
}

void UCounterOutputImp::SaveToFile()
{
    // Held while the file is rewritten, so two savers never truncate and
    // write the same file at once.
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    std::ofstream out(m_Path, std::ios::out | std::ios::trunc);
    if (!out.is_open())
    {
        std::printf("ERROR FILE OPEN:%s\n", m_Path.c_str());
        return;
    }
    for (const auto& [name, count] : table.counts)
        out << name << ' ' << count << '\n';
}

int32_t UCounterOutputImp::Count(const char* key)
{
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.counts.find(key ? key : "");
    return it == table.counts.end() ? 0 : it->second;
}

void UCounterOutputImp::ResetForTesting()
{
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    table.counts.clear();
    m_Path.clear();
}
