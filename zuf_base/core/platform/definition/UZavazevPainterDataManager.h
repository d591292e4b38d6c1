#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

class UZavazevPainterData;

// The process-wide pool of painter data buffers: buffers are reused, and at
// most two idle ones are kept. Used from one thread.
class ZUF_BASE_EXPORT UZavazevPainterDataManager
{
public:
    static UZavazevPainterDataManager* GetInstance();

    UZavazevPainterDataManager(const UZavazevPainterDataManager&) = delete;
    UZavazevPainterDataManager& operator=(const UZavazevPainterDataManager&) = delete;

    // Size of the buffers made from now on; meant for when none exists.
    void SetPainterDataSize(int width, int height);
    // The first idle buffer (with its old pixels), or a new one.
    UZavazevPainterData* GetPainterData();
    // Keeps the buffer for reuse unless two are idle already.
    void ReleasePainterData(UZavazevPainterData* data);

    // Number of buffers made and not deleted.
    int InquiryDataCount() const { return static_cast<int>(mDataList.size()); }

    // For tests: deletes every buffer and forgets the size.
    static void ResetForTesting();

private:
    UZavazevPainterDataManager() = default;
    virtual ~UZavazevPainterDataManager();

    int CalUnUsedPainterDataNumber() const;
    int InquireUnuseDataIndex() const;
    void DeleteItem(UZavazevPainterData* data);
    void ClearData();

    std::vector<UZavazevPainterData*> mDataList; // owned
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nMaxIdle = 2;
};
