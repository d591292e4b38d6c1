#pragma once

// The CUPS client library, opened by the first call that needs it rather
// than with every program that links the spooler: a program starts without
// printing, and the library brings some twenty others (TLS, Kerberos,
// service discovery) into the loader's search.

#include <cups/cups.h>

// Every library function the spooler calls.
#define ZUF_CUPS_FUNCTIONS(X) \
    X(cupsAddOption) \
    X(cupsCancelDestJob) \
    X(cupsConnectDest) \
    X(cupsCopyDestInfo) \
    X(cupsCreateDestJob) \
    X(cupsDoRequest) \
    X(cupsFinishDestDocument) \
    X(cupsFreeDestInfo) \
    X(cupsFreeDests) \
    X(cupsFreeOptions) \
    X(cupsGetDestMediaByName) \
    X(cupsGetDestMediaDefault) \
    X(cupsGetDestWithURI) \
    X(cupsGetDests2) \
    X(cupsGetNamedDest) \
    X(cupsGetOption) \
    X(cupsStartDestDocument) \
    X(cupsUser) \
    X(cupsWriteRequestData) \
    X(httpClose) \
    X(ippAddString) \
    X(ippAddStrings) \
    X(ippDelete) \
    X(ippFindAttribute) \
    X(ippGetCount) \
    X(ippGetInteger) \
    X(ippGetResolution) \
    X(ippGetStatusCode) \
    X(ippGetString) \
    X(ippNewRequest) \
    X(pwgMediaForPWG)

class CupsLibrary
{
public:
    // The library, opened on the first call (from any thread). A library
    // that cannot be opened, or that lacks one of the functions, is a broken
    // installation, as a program linked to it would not start: it is
    // reported and the process stops.
    static const CupsLibrary& Get();

#define ZUF_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    ZUF_CUPS_FUNCTIONS(ZUF_CUPS_POINTER)
#undef ZUF_CUPS_POINTER

private:
    CupsLibrary();
};

// The library's functions, as Cups().cupsGetNamedDest(...).
inline const CupsLibrary& Cups()
{
    return CupsLibrary::Get();
}
