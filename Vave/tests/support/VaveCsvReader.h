#pragma once

// A Python script for the tests of exported tables: given a CSV file, it
// prints "crlf" when every line ends in CR LF (else "lf"), then every row
// as Python's csv reads it, its cells joined by "|".
inline constexpr const char* kVaveCsvReader = R"(
import sys, csv
raw = open(sys.argv[1], "rb").read()
print("crlf" if raw.count(b"\r\n") == raw.count(b"\n") else "lf")
with open(sys.argv[1], newline="") as f:
    for row in csv.reader(f):
        print("|".join(row))
)";
