#pragma once

// The UUID-derived DICOM UIDs of UUID texts as Python's uuid module reads
// them: "2.25." and the UUID as one decimal number, one per text, in one run
// of python3. Empty when python3 fails.

#include "RunProgram.h"

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> PythonUuidUids(const std::vector<std::string>& uuidTexts)
{
    std::vector<std::string> args = {
        "python3", "-c", "import sys, uuid\nfor t in sys.argv[1:]: print('2.25.%d' % uuid.UUID(t).int)"};
    args.insert(args.end(), uuidTexts.begin(), uuidTexts.end());
    std::string out;
    if (RunProgram(args, out) != 0)
        return {};
    std::vector<std::string> uids;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        uids.push_back(line);
    return uids;
}

inline std::string PythonUuidUid(const std::string& uuidText)
{
    const std::vector<std::string> uids = PythonUuidUids({uuidText});
    return uids.size() == 1 ? uids[0] : std::string();
}
