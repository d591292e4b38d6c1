#pragma once

#include <QString>

#include <optional>
#include <string>

// What the contrast program needs of its envconfig.ini before it opens an
// exam: the folder of the exam's converted frames ("ExamFileTempDir") and
// the user's folder its settings and screenshots go under ("UserDataPath").
// Without them the frames would land in a relative folder and the settings
// under the file system's root, so the start is refused instead, naming the
// setting and the file.
class UVaveStartSettings
{
public:
    struct Fault
    {
        std::string key;
        // The configuration file when the key is missing, else the folder
        // that could not be made.
        std::string path;
        bool missing = true;
        std::string reason;
    };

    // Checks each needed setting in turn and makes its folder (owner-only,
    // it holds patient images) when absent; the first fault, logged with the
    // key and the path, or nothing when the program can go on.
    static std::optional<Fault> Check(const std::string& configPath);

    // The warning box's text for a fault.
    static QString Describe(const Fault& fault);
};
