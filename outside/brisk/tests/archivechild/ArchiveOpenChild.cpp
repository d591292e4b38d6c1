// A program of the archive tests that opens patient archives as the storage
// service and the launcher do at their start, when the parent says so: each
// line of its standard input names a patient database folder, and for each
// it opens (and makes, when absent) the archive there, reads its patient
// list, closes it and answers one line on its standard output: "ok" when
// that went without a warning or error in the log, "logged" followed by
// them when it went with some, or "failed" followed by them. It ends at the
// end of its input.
//
// Usage: brisk_archive_open_child

#include "CaptureLogOutput.h"
#include "UPatientArchives.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main()
{
    std::string folder;
    while (std::getline(std::cin, folder)) {
        std::string answer = "ok";
        {
            ScopedCaptureLog log;
            bool opened = false;
            {
                UPatientArchives archive(folder.c_str(), true, nullptr);
                std::vector<std::int32_t> patients;
                opened = archive.IsOpen() && archive.GetPatientList(patients);
            }
            std::vector<CapturedLine> lines = log.Lines();
            std::erase_if(lines, [](const CapturedLine& line) {
                return line.level != "Warn" && line.level != "Error" && line.level != "Fatal";
            });
            if (!opened || !lines.empty()) {
                answer = opened ? "logged" : "failed";
                for (const CapturedLine& line : lines)
                    answer += " | " + line.text;
                // One line for one open.
                for (char& c : answer)
                    if (c == '\n')
                        c = ' ';
            }
        }
        std::cout << answer << std::endl;
    }
    return 0;
}
