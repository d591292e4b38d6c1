// A second program filing into the storage service's archive, as the
// launcher's import files: every path read from standard input, one a line,
// is filed by UArchiveToolForDcm::SaveDcm into the archive the settings file
// names, and answered on standard output:
//
//   filed <path> stored|already
//   refused <path> <reason number> <detail>
//
// A line "hold <path>" files the path the same way, but once the filing
// holds its image's lock (its patient found or stored, nothing of the image
// written yet) the program says "holding <path>" and stops itself (SIGSTOP):
// a program stopped mid-filing, for as long as whoever continues it likes.
// Its answer follows once it is continued.
//
//   StoreSvcSoakFiler <envconfig.ini>
//
// The settings file names the archive (PatientDBPath) and the import's
// temporary folder (DcmPatTempDir). The program ends at the end of its input.

#include "ScopedLargeBufPools.h"
#include "UArchiveToolForDcm.h"
#include "UDcmLibraryGuard.h"
#include "UEnvironmentConfig.h"
#include "UPatientArchives.h"
#include "UPatientArchivesConfigure.h"
#include "UProgressNotity.h"

#include <csignal>
#include <iostream>
#include <string>

namespace
{
// The filing's steps are of no interest here, but for the one that a held
// filing stops at: 35 comes once the image's lock is taken and its patient
// is in the archive, before anything of the image is written.
class QuietNotify : public UProgressNotity
{
public:
    explicit QuietNotify(const std::string* holding) : m_pHolding(holding) {}
    void OnProgress(int percent) override
    {
        if (m_pHolding == nullptr || percent != kLockHeld)
            return;
        std::cout << "holding " << *m_pHolding << std::endl;
        m_pHolding = nullptr;
        std::raise(SIGSTOP);
    }
    void OnFinished(int, int, int, int, bool) override {}

private:
    static constexpr int kLockHeld = 35;
    const std::string* m_pHolding;
};

std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: StoreSvcSoakFiler <envconfig.ini>\n";
        return 2;
    }
    UEnvironmentConfig::GetInstance()->BindProfileFile(argv[1]);
    UPatientArchivesConfigure::GetInstance()->InitConfigInfo();
    const char* location = UEnvironmentConfig::GetInstance()->GetLocation("PatientDBPath", true);
    const std::string db = location != nullptr ? location : "";
    if (db.empty())
    {
        std::cerr << "StoreSvcSoakFiler: the settings name no archive\n";
        return 2;
    }
    UDcmLibraryGuard library;
    library.Startup();
    // The launcher's pools of large buffers, which its decoding takes from.
    ScopedLargeBufPools pools(16 * 1024 * 1024);
    UPatientArchives archive(db.c_str(), true, nullptr);
    if (!archive.IsOpen())
    {
        std::cerr << "StoreSvcSoakFiler: the archive " << db << " does not open\n";
        return 3;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line))
    {
        const std::string holdCommand = "hold ";
        const bool hold = line.compare(0, holdCommand.size(), holdCommand) == 0;
        const std::string path = hold ? line.substr(holdCommand.size()) : line;
        QuietNotify notify(hold ? &path : nullptr);
        UExamFilesInfo record;
        UArchiveToolForDcm::FilingOutcome outcome;
        const bool filed = UArchiveToolForDcm::SaveDcm(&notify, path.c_str(), &record, &archive,
                                                       UArchiveToolForDcm::kExamTypeAny, &outcome);
        if (filed)
            std::cout << "filed " << path << " "
                      << (outcome.eKind == UArchiveToolForDcm::FilingOutcome::kAlreadyFiled ? "already" : "stored")
                      << std::endl;
        else
            std::cout << "refused " << path << " " << static_cast<int>(outcome.eReason) << " "
                      << OneLine(outcome.strDetail) << std::endl;
    }
    library.Shutdown();
    return 0;
}
