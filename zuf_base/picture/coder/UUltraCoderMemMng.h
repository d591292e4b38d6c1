#pragma once

#include "UCoderMemMng.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// Output store made of equal chunks, so that a coder never moves what it has
// already produced; after Reset the chunks are reused for the next frame.
class ZUF_BASE_EXPORT UUltraCoderMemMng : public UCoderMemMng
{
public:
    UUltraCoderMemMng();
    ~UUltraCoderMemMng() override;

    bool Input(const void* data, int32_t len) override;
    void Output(void* dest) override;
    void Reset() override;
    void Clear() override;
    int32_t Total() const override { return m_nTotal; }

    int32_t ChunkSize() const { return m_nChunkSize; }
    int32_t ChunkCount() const { return static_cast<int32_t>(m_lstChunks.size()); }

private:
    // Makes the chunk after the current one the current one, allocating it
    // when it does not exist yet.
    bool NextChunk();

    int32_t m_nCurChunk;
    unsigned char* m_pWrite;
    int32_t m_nChunkSize;
    int32_t m_nTotal;
    int32_t m_nRoomAll;
    int32_t m_nRoomCur;
    std::vector<unsigned char*> m_lstChunks; // malloc'ed, owned
};
