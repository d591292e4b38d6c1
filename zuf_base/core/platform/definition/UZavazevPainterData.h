#pragma once

#include "ZufBaseExport.h"

#include <cstdint>

// A block of width x height colour words for a painter to draw into, handed
// out and taken back by the painter data manager.
class ZUF_BASE_EXPORT UZavazevPainterData
{
    friend class UZavazevPainterDataManager;

public:
    // The words are not cleared; none when a size is below 1.
    UZavazevPainterData(int width, int height);
    virtual ~UZavazevPainterData();

    UZavazevPainterData(const UZavazevPainterData&) = delete;
    UZavazevPainterData& operator=(const UZavazevPainterData&) = delete;

    // Sets every word to 0, making the words first when there are none.
    void ClearData();
    // New words of the stored size, not cleared; the arguments are not used.
    void CreateData(int width, int height);
    void DeleteData();

    unsigned int* InquiryData() const { return m_pData; }
    int InquiryWidth() const { return m_nWidth; }
    int InquiryHeight() const { return m_nHeight; }
    bool GetUseState() const { return m_bUsed; }

private:
    void Allocate();

    int32_t m_nWidth;
    int32_t m_nHeight;
    bool m_bUsed;
    unsigned int* m_pData; // owned
};
