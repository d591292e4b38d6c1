#pragma once

#include <string>

// Paths of the files beside an exam: folder, one separator, file name.
class UFinegrainPath {
public:
    // The path, or empty (with the assertion "count > 0 && count < MAX_PATH")
    // when it would be empty or longer than `max_chars` characters.
    static std::string Compose(const std::string& folder, const char* name, int max_chars);
};
