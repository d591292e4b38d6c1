#pragma once

// Installs an identifier generator for the scope and puts the one before it
// back afterwards; with a text, every identifier made is that UUID.

#include "UGUID.h"

#include <cstring>

class ScopedGuidGenerator
{
public:
    explicit ScopedGuidGenerator(UGUID::Generator generator) { UGUID::mGenerator = generator; }
    ~ScopedGuidGenerator() { UGUID::mGenerator = m_Saved; }
    ScopedGuidGenerator(const ScopedGuidGenerator&) = delete;
    ScopedGuidGenerator& operator=(const ScopedGuidGenerator&) = delete;

    // Writes the bytes of the UUID given in text form.
    static void Write(const char* uuidText, unsigned char* bytes)
    {
        const UGUID fixed(uuidText);
        std::memcpy(bytes, fixed.BytePointer(), static_cast<size_t>(UGUID::ByteSize()));
    }

private:
    UGUID::Generator m_Saved = UGUID::mGenerator;
};
