#pragma once

// Shared by the data set tests: the large buffer pools that element data
// lives in (a program sets them up at start-up; every test sets them up and
// takes them down again), whole-file reads through UFile, and a one-line
// description of a tree for comparing it with what a test expects.

#include "LargeBufPool.h"
#include "UDataSet.h"
#include "UFile.h"
#include "UGroupElement.h"
#include "UGroupIDTag.h"
#include "UIndexElement.h"
#include "UIntIDTag.h"
#include "USingleElement.h"
#include "UStringIDTag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ScopedLargeBufPools
{
public:
    ScopedLargeBufPools() : m_Space(kSize + 4096)
    {
        size_t size = kSize;
        unsigned char* base = m_Space.data() + (4096 - reinterpret_cast<uintptr_t>(m_Space.data()) % 4096);
        linit(base, 1, &size, &size);
    }
    ~ScopedLargeBufPools()
    {
        lexit();
        USingleElement::ResetStreamingForTesting();
    }
    ScopedLargeBufPools(const ScopedLargeBufPools&) = delete;
    ScopedLargeBufPools& operator=(const ScopedLargeBufPools&) = delete;

private:
    static constexpr size_t kSize = 4 * 1024 * 1024;
    std::vector<unsigned char> m_Space;
};

inline std::string TagText(const UIDTag* tag)
{
    if (tag == nullptr)
        return "?";
    switch (tag->GetIDType())
    {
    case INT_IDTAG:
        return std::to_string(static_cast<const UIntIDTag*>(tag)->GetIntIDTag());
    case STR_IDTAG:
    {
        const char* s = static_cast<const UStringIDTag*>(tag)->GetString();
        return std::string("'") + (s == nullptr ? "" : s) + "'";
    }
    case COMBINE_IDTAG:
    {
        auto* pair = static_cast<const UGroupIDTag*>(tag);
        return std::to_string(pair->GetGroup()) + ":" + std::to_string(pair->GetElement());
    }
    }
    return "?";
}

// "tag=hex" for data held in memory, "tag@offset+length" for data left in
// the file, "tag{...}" for groups; children separated by blanks.
inline std::string Describe(UGroupElement& group)
{
    std::string out;
    for (UElement* e = group.HeadElement(); e != nullptr; e = group.NextElement())
    {
        if (!out.empty())
            out += " ";
        out += TagText(e->GetIDTag());
        if (auto* sub = dynamic_cast<UGroupElement*>(e))
        {
            out += "{" + Describe(*sub) + "}";
            continue;
        }
        if (auto* index = dynamic_cast<UIndexElement*>(e))
        {
            out += "@" + std::to_string(index->GetOffset()) + "+" + std::to_string(e->GetDataLength());
            continue;
        }
        auto* single = dynamic_cast<USingleElement*>(e);
        std::vector<unsigned char> bytes(e->GetDataLength());
        if (single != nullptr)
            single->GetElementData(bytes.data());
        out += "=";
        for (unsigned char b : bytes)
        {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", b);
            out += hex;
        }
    }
    return out;
}

inline std::string Hex(const std::string& bytes)
{
    std::string out;
    for (unsigned char b : bytes)
    {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    return out;
}

// Opens `path` for reading through UFile.
struct OpenFile
{
    explicit OpenFile(const std::string& path, unsigned short mode = 0) { ok = file.Open(path.c_str(), mode); }
    ~OpenFile() { file.Close(); }
    UFile file;
    bool ok = false;
};

constexpr unsigned short kCreateForWriting = 0x0301;
