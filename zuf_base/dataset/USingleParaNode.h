#pragma once

#include "UNode.h"

// A leaf of a parameter tree: one value kept as text with its type word
// ("string", "short", "int", "float", "double", "bool"), or a block of bytes
// (type "byte", empty value text). Number texts are locale-independent:
// integers in decimal, floating values with six decimals.
class ZUF_BASE_EXPORT USingleParaNode : public UNode
{
public:
    // Empty value and type.
    explicit USingleParaNode(const char* name);
    // A text leaf ("string").
    USingleParaNode(const char* name, const char* value);
    // Value text and type word as given (both must be given).
    USingleParaNode(const char* name, const char* p_value, const char* type);
    USingleParaNode(const char* name, int16_t value);
    USingleParaNode(const char* name, int32_t value);
    USingleParaNode(const char* name, float value);
    USingleParaNode(const char* name, double value);
    USingleParaNode(const char* name, bool value);
    // A copy of n_length bytes ("byte"); at least one byte.
    USingleParaNode(const char* name, const unsigned char* p_value, int32_t n_length);
    USingleParaNode(const USingleParaNode& other);
    USingleParaNode& operator=(const USingleParaNode& other);
    ~USingleParaNode() override;

    bool IsSingleNode() const override { return true; }

    // Each reads the value only from a leaf of exactly the requested type;
    // otherwise false with the output unchanged.
    bool GetData(int16_t& value) const;
    bool GetData(int32_t& value) const;
    bool GetData(float& value) const;
    bool GetData(double& value) const;
    bool GetData(std::string& value) const;
    // "true" or "false" exactly; any other text fails.
    bool GetData(bool& value) const;
    // A "string" leaf's text with its NUL, when the capacity holds both.
    bool GetData(char* buffer, int32_t capacity) const;
    // A "byte" leaf's bytes, when the capacity holds them.
    bool GetData(unsigned char* buffer, int32_t capacity) const;

    // Name, value text and type word (not for a "byte" leaf).
    void GetElement(std::string& name, std::string& value, std::string& type) const;
    // Name, type word and the leaf's own bytes (still the leaf's) with their
    // count.
    void GetElement(std::string& name, const unsigned char*& bytes, int32_t& length, std::string& type) const;

    bool IsByteData() const { return m_buf != nullptr; }
    // Replaces a "byte" leaf's bytes by a copy; false for other leaves.
    bool ResetByteData(const unsigned char* bytes, int32_t count);

private:
    void SetBytes(const unsigned char* bytes, int32_t count);

    std::string m_strValue;
    std::string m_strType;
    unsigned char* m_buf = nullptr; // owned
    int32_t m_nLength = 0;
};
