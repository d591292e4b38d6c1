// zuf-spool: hands one finished PDF file to a printer, for programs outside
// this system's processes (the report conversion server prints through it).
//
// Usage: zuf-spool [printer] file.pdf
// The printer is a CUPS queue or an ipp:// address; without one, CUPS's
// default destination. Exit status 0 when the printer took the job, 1 when
// it refused it or could not be reached, 2 for wrong arguments, 3 when the
// file cannot be read, 4 when no printer is named and there is no default.

#include "Spooler.h"

#include <cups/cups.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: zuf-spool [printer] file.pdf\n");
        return 2;
    }
    std::string printer = argc == 3 ? argv[1] : "";
    const std::string file = argv[argc - 1];
    std::ifstream in(file, std::ios::binary);
    std::ostringstream pdf;
    pdf << in.rdbuf();
    if (!in)
    {
        std::fprintf(stderr, "zuf-spool: cannot read %s\n", file.c_str());
        return 3;
    }
    if (printer.empty())
    {
        cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (destination == nullptr)
        {
            std::fprintf(stderr, "zuf-spool: no printer named and no default destination\n");
            return 4;
        }
        printer = destination->name;
        cupsFreeDests(1, destination);
    }
    const size_t slash = file.find_last_of('/');
    const std::string title = file.substr(slash == std::string::npos ? 0 : slash + 1);
    if (!Spooler::Instance().SubmitJob(printer, title, "", pdf.str()))
    {
        std::fprintf(stderr, "zuf-spool: %s did not take the job\n", printer.c_str());
        return 1;
    }
    return 0;
}
