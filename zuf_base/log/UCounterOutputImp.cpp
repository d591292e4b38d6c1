#include "UCounterOutputImp.h"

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
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    int32_t& count = table.counts[key ? key : ""];
    count = static_cast<int32_t>(static_cast<uint32_t>(count) + value);
}

void UCounterOutputImp::SaveToFile()
{
    std::ofstream out(m_Path, std::ios::out | std::ios::trunc);
    if (!out.is_open())
    {
        std::printf("ERROR FILE OPEN:%s\n", m_Path.c_str());
        return;
    }
    CounterTable& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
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
