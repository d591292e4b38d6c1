#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class UDBCompatExecutor;

// Reads an upgrade description and hands its steps, in execution order, to an
// executor. The description's format is the derived parser's own.
class ZUF_BASE_EXPORT UDBCompatParser
{
public:
    UDBCompatParser() = default;
    UDBCompatParser(const UDBCompatParser&) = default;
    UDBCompatParser& operator=(const UDBCompatParser&) = default;
    virtual ~UDBCompatParser();

    // Kept for derived parsers; nothing here calls it.
    virtual bool Reserved() = 0;
    // True when the description was read and its steps added to the executor;
    // the two versions come from the session's upgrade unchanged.
    virtual bool Parse(UDBCompatExecutor* p_executor, const char* sz_text, std::int32_t n_from,
                       std::int32_t n_to) = 0;
    // The text a failed Parse leaves.
    virtual std::string& GetErrorString();

protected:
    std::string m_strError;
};
