#pragma once

// Sees what the GUI logger hands to the metrics collector, for the scope:
// each text goes to the sink given. The logger's observer is process-wide
// and is put back to none at the end.

#include "UGuiLogger.h"

#include <string>
#include <vector>

class UGuiLoggerTestAccess
{
public:
    explicit UGuiLoggerTestAccess(std::vector<std::string>* sink)
    {
        s_pSink = sink;
        UGuiLogger::s_MetricsObserver = &Note;
    }
    ~UGuiLoggerTestAccess()
    {
        UGuiLogger::s_MetricsObserver = nullptr;
        s_pSink = nullptr;
    }
    UGuiLoggerTestAccess(const UGuiLoggerTestAccess&) = delete;
    UGuiLoggerTestAccess& operator=(const UGuiLoggerTestAccess&) = delete;

private:
    static void Note(const char* text) { s_pSink->push_back(text); }
    static inline std::vector<std::string>* s_pSink = nullptr;
};
