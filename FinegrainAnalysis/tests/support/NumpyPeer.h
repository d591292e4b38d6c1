#pragma once

// Runs a short numpy program in Debian's python3 as a child process (an
// argument vector, never a shell) and parses the numbers it prints.

#include "RunProgram.h"

#include <sstream>
#include <string>
#include <vector>

inline const char* NumpyPython()
{
    return "/usr/bin/python3";
}

// Runs `script` with `args` as sys.argv[1:]; fills `numbers` with every
// whitespace-separated number of its output. False when python3 or numpy is
// missing or the script fails.
inline bool RunNumpy(const std::string& script, const std::vector<std::string>& args, std::vector<double>& numbers)
{
    std::vector<std::string> argv = {NumpyPython(), "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string output;
    numbers.clear();
    if (RunProgram(argv, output) != 0)
        return false;
    std::istringstream in(output);
    double v = 0.0;
    while (in >> v)
        numbers.push_back(v);
    return true;
}

inline std::string ExactText(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}
