// Fuzzes the release-matrix reader with any bytes as the matrix file.
#include "ReleaseMatrixFuzz.h"

#include "UEnvironmentConfig.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// A folder with the configuration that names the matrix file, made once.
const std::string& MatrixFile()
{
    static const std::string file = [] {
        char pattern[] = "/tmp/brisk_releasematrix_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        const std::string folder = pattern;
        const std::string matrix = folder + "/Matrix.xml";
        std::ofstream(folder + "/envconfig.ini") << "[CONFIG]\nPROBE_EXAM_MODE_FUNCTION=" << matrix << "\n";
        UEnvironmentConfig::GetInstance()->BindProfileFile((folder + "/envconfig.ini").c_str());
        return matrix;
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!release_matrix_fuzz::RunOne(MatrixFile(), data, size))
        std::abort();
    return 0;
}
