#pragma once

// Spoolers for the printing tests: the scope that installs one and puts the
// one before back, a file sink whose printer reports the state the test
// sets, and a machine without printers.

#include "Spooler.h"

#include <string>
#include <utility>
#include <vector>

class ScopedSpooler
{
public:
    explicit ScopedSpooler(Spooler* spooler) : m_pPrevious(Spooler::Install(spooler)) {}
    ~ScopedSpooler() { Spooler::Install(m_pPrevious); }
    ScopedSpooler(const ScopedSpooler&) = delete;
    ScopedSpooler& operator=(const ScopedSpooler&) = delete;

private:
    Spooler* m_pPrevious;
};

// A sink whose printer reports `state` and `reasons`, and is unknown once
// `known` is false.
class StateSpooler : public FileSinkSpooler
{
public:
    StateSpooler(std::string printer, std::string folder, int dpi = 600)
        : FileSinkSpooler(std::move(printer), std::move(folder), dpi)
    {
    }
    bool QueryPrinter(const std::string& printer, const std::string& media, SpoolerPrinterState& out) override
    {
        if (!known || !FileSinkSpooler::QueryPrinter(printer, media, out))
            return false;
        out.state = state;
        out.reasons = reasons;
        return true;
    }
    int state = 3;
    std::vector<std::string> reasons{"none"};
    bool known = true;
};

// A machine without printers.
class EmptySpooler : public FileSinkSpooler
{
public:
    EmptySpooler() : FileSinkSpooler("", "/nonexistent") {}
    bool ListPrinters(std::vector<std::string>& names) override
    {
        names.clear();
        return false;
    }
    bool QueryPrinter(const std::string&, const std::string&, SpoolerPrinterState&) override { return false; }
};
