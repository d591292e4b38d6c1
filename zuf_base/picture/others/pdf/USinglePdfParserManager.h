#pragma once

#include "ZufBaseExport.h"

class USinglePdfParser;

// Owns the one PDF parser of the process.
class ZUF_BASE_EXPORT USinglePdfParserManager
{
public:
    static USinglePdfParserManager* Instance();
    // A new parser; one that exists is reported and deleted first.
    void Create();
    // The parser; reported when there is none.
    USinglePdfParser* Get();
    void Delete();
    ~USinglePdfParserManager();

    // For tests: deletes the parser and the instance.
    static void ResetForTesting();

    USinglePdfParserManager(const USinglePdfParserManager&) = delete;
    USinglePdfParserManager& operator=(const USinglePdfParserManager&) = delete;

private:
    USinglePdfParserManager() = default;

    USinglePdfParser* m_pManager = nullptr;
    static USinglePdfParserManager* s_pInstance;
};
