#pragma once

#include "BriskBaseExport.h"

// How a task or a service reports messages, warnings, errors and waits to
// the user and asks for confirmation. The base reports nothing and confirms
// every question.
class BRISK_BASE_EXPORT UInfoHandlerStrategy
{
public:
    virtual ~UInfoHandlerStrategy();
    // caption, text
    virtual void HandleBeginWaiting(const char* caption, const char* text);
    // caption, text, yes button text, no button text
    virtual bool HandleConfirm(const char* caption, const char* text, const char* yesText, const char* noText);
    virtual void HandleEndWaiting();
    virtual void HandleError(const char* text);
    // caption, text
    virtual void HandleMessage(const char* caption, const char* text);
    virtual void HandleWarning(const char* text);
};

// The process-wide default strategy: an instance of the base, valid from
// before any code runs until the process ends.
class BRISK_BASE_EXPORT UDefaultInfoHandlerStartegy
{
public:
    static UInfoHandlerStrategy* m_pStrategy;
};
