#include "UCineAppDataUtil.h"

#include "UException.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

template <typename T>
bool UCineAppDataUtil::Add(const char* item, T value, UGroupParaNode& group)
{
    ZUF_ASSERT(NULL != item);
    if (item == nullptr)
        return false;
    return group.AddNode(new USingleParaNode(item, value));
}

template <typename... Out>
bool UCineAppDataUtil::Read(const char* item, const UGroupParaNode& group, Out&&... out)
{
    ZUF_ASSERT(NULL != item);
    if (item == nullptr)
        return false;
    auto* leaf = dynamic_cast<USingleParaNode*>(group.FindNode(item));
    return leaf != nullptr && leaf->GetData(out...);
}

bool UCineAppDataUtil::AddNode(const char* item, const char* text, UGroupParaNode& group)
{
    return Add(item, text, group);
}

bool UCineAppDataUtil::AddNode(const char* item, int16_t value, UGroupParaNode& group)
{
    return Add(item, value, group);
}

bool UCineAppDataUtil::AddNode(const char* item, int32_t value, UGroupParaNode& group)
{
    return Add(item, value, group);
}

bool UCineAppDataUtil::AddNode(const char* item, float value, UGroupParaNode& group)
{
    return Add(item, value, group);
}

bool UCineAppDataUtil::AddNode(const char* item, double value, UGroupParaNode& group)
{
    return Add(item, value, group);
}

bool UCineAppDataUtil::AddNode(const char* item, bool value, UGroupParaNode& group)
{
    return Add(item, value, group);
}

bool UCineAppDataUtil::AddNode(const char* item, const unsigned char* bytes, int32_t count, UGroupParaNode& group)
{
    ZUF_ASSERT(NULL != item);
    if (item == nullptr)
        return false;
    return group.AddNode(new USingleParaNode(item, bytes, count));
}

bool UCineAppDataUtil::AddToGroup(UGroupParaNode& group, const std::map<std::string, int32_t>& values)
{
    for (const auto& [name, value] : values)
        if (value >= 0)
            group.AddNode(new USingleParaNode(name.c_str(), value));
    return true;
}

bool UCineAppDataUtil::ReadElement(int16_t& value, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, value);
}

bool UCineAppDataUtil::ReadElement(int32_t& value, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, value);
}

bool UCineAppDataUtil::ReadElement(float& value, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, value);
}

bool UCineAppDataUtil::ReadElement(double& value, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, value);
}

bool UCineAppDataUtil::ReadElement(std::string& value, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, value);
}

bool UCineAppDataUtil::ReadElement(bool& value, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, value);
}

bool UCineAppDataUtil::ReadElement(unsigned char* buffer, int32_t capacity, const char* item,
                                   const UGroupParaNode& group)
{
    return Read(item, group, buffer, capacity);
}

bool UCineAppDataUtil::ReadString(char* buffer, int32_t capacity, const char* item, const UGroupParaNode& group)
{
    return Read(item, group, buffer, capacity);
}

void UCineAppDataUtil::ReadFromGroup(const UGroupParaNode& group, std::map<std::string, int32_t>& values)
{
    for (auto& [name, value] : values)
        Read(name.c_str(), group, value);
}
