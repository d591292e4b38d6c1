#pragma once

// Runs numpy programs in Debian's python3 as child processes (an argument
// vector, never a shell) and parses the numbers they print: a short program
// given as text, or a reference script file.

#include "RunProgram.h"

#include <sstream>
#include <string>
#include <vector>

inline const char* NumpyPython()
{
    return "/usr/bin/python3";
}

// Runs the program of argv and fills `numbers` with every whitespace-
// separated number of its output. False when it cannot run or fails.
inline bool RunNumberPrinter(const std::vector<std::string>& argv, std::vector<double>& numbers)
{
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

// Runs `script` with `args` as sys.argv[1:]; fills `numbers` with every
// whitespace-separated number of its output. False when python3 or numpy is
// missing or the script fails.
inline bool RunNumpy(const std::string& script, const std::vector<std::string>& args, std::vector<double>& numbers)
{
    std::vector<std::string> argv = {NumpyPython(), "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunNumberPrinter(argv, numbers);
}

// Runs the script file at `path` with `args` as sys.argv[1:]; as RunNumpy.
inline bool RunNumpyScript(const std::string& path, const std::vector<std::string>& args,
                           std::vector<double>& numbers)
{
    std::vector<std::string> argv = {NumpyPython(), path};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunNumberPrinter(argv, numbers);
}

inline std::string ExactText(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}
