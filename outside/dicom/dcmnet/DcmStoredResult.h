#pragma once

#include <memory>
#include <string>

class DcmDataset;
class DcmtkDataset;

namespace DcmFrmDataStruct
{
class Dataset;
}

// The result dataset of a stored object: (0041,9000) holds the path of the
// file written.
class DcmStoredResult
{
public:
    explicit DcmStoredResult(const std::string& path);
    ~DcmStoredResult();

    DcmFrmDataStruct::Dataset* GetDataset();

    DcmStoredResult(const DcmStoredResult&) = delete;
    DcmStoredResult& operator=(const DcmStoredResult&) = delete;

private:
    std::unique_ptr<DcmDataset> m_pDcmDataset;
    std::unique_ptr<DcmtkDataset> m_pDataset;
};
