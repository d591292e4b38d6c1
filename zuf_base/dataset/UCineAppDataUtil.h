#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <map>
#include <string>

class UGroupParaNode;

// Typed values put into a parameter tree and read back by name. A leaf is
// appended directly under the given group (no path is read from the name,
// and a leaf of the same name is not replaced). A read looks the name up as
// UGroupParaNode::FindNode does; the node found must be a leaf of the
// requested type, else the read fails and leaves the output as it was.
class ZUF_BASE_EXPORT UCineAppDataUtil
{
public:
    static bool AddNode(const char* item, const char* text, UGroupParaNode& group);
    static bool AddNode(const char* item, int16_t value, UGroupParaNode& group);
    static bool AddNode(const char* item, int32_t value, UGroupParaNode& group);
    static bool AddNode(const char* item, float value, UGroupParaNode& group);
    static bool AddNode(const char* item, double value, UGroupParaNode& group);
    static bool AddNode(const char* item, bool value, UGroupParaNode& group);
    static bool AddNode(const char* item, const unsigned char* bytes, int32_t count, UGroupParaNode& group);
    // One "int" leaf per entry of 0 or more, in key order; always true.
    static bool AddToGroup(UGroupParaNode& group, const std::map<std::string, int32_t>& values);

    static bool ReadElement(int16_t& value, const char* item, const UGroupParaNode& group);
    static bool ReadElement(int32_t& value, const char* item, const UGroupParaNode& group);
    static bool ReadElement(float& value, const char* item, const UGroupParaNode& group);
    static bool ReadElement(double& value, const char* item, const UGroupParaNode& group);
    static bool ReadElement(std::string& value, const char* item, const UGroupParaNode& group);
    static bool ReadElement(bool& value, const char* item, const UGroupParaNode& group);
    // A "byte" leaf copied into the buffer.
    static bool ReadElement(unsigned char* buffer, int32_t capacity, const char* item, const UGroupParaNode& group);
    // A "string" leaf copied with its terminating NUL.
    static bool ReadString(char* buffer, int32_t capacity, const char* item, const UGroupParaNode& group);
    // Each entry takes the value of the "int" leaf of its name; entries
    // without one keep theirs.
    static void ReadFromGroup(const UGroupParaNode& group, std::map<std::string, int32_t>& values);

    UCineAppDataUtil() = delete;

private:
    template <typename T>
    static bool Add(const char* item, T value, UGroupParaNode& group);
    template <typename... Out>
    static bool Read(const char* item, const UGroupParaNode& group, Out&&... out);
};
