#pragma once

#include "UBitPattern.h"
#include "UPointExport.h"

// Turns drawn shapes and text into dots of a pattern: points are buffered
// and pushed to the pattern in batches of at most 100. Plain points become
// TwoBit dots, weighted points FourBit dots in the pattern's pen colour with
// the weight as alpha. A drawing ends with Finish; what is still buffered
// when the export is destroyed is lost.
class ZUF_GUI_EXPORT UBitPatternExport : public UPointExport
{
public:
    static constexpr int m_nBufNum = 100;

    explicit UBitPatternExport(UBitPattern* pattern);
    ~UBitPatternExport() override;
    UBitPatternExport(const UBitPatternExport&) = delete;
    UBitPatternExport& operator=(const UBitPatternExport&) = delete;

    void Accept(int16_t x, int16_t y, int alpha, bool clip) override;
    void Accept(int16_t x, int16_t y, bool clip) override;
    void AcceptPoints(const int16_t* xy, int count, bool clip) override;
    void Start() override {}
    void Finish() override;
    // Clears the pattern; buffered dots are dropped.
    void Clear() override;
    void PopBack(int n) override;

    void SetExport(UBitPattern* pattern) { m_pBitPattern = pattern; }
    int BufferedDots() const { return m_nCount; }

protected:
    void SelfHandleDataAndAdjustBuffer(BitPatternBitValueType type);

private:
    // The two or four values of one dot (type, the buffer's own kind once
    // SelfHandleDataAndAdjustBuffer made it so).
    void Store(const short* values, BitPatternBitValueType type);

    short* m_pBuf;
    int m_nCount = 0;
    UBitPattern* m_pBitPattern; // not owned
    BitPatternBitValueType m_nBufBitSize = TwoBit;
};
