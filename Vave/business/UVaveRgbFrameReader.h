#pragma once

#include "UVaveRgbChunk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UDcm2RgbUtil;

// Serves the open exam's RGB frames by timeline index: maps the chunk file
// that holds the frame (waiting, when it is not written yet, until the
// conversion thread announces it) and points into the mapping. One chunk is
// mapped at a time; a pointer stays valid until the reader moves to another
// chunk or is closed. Used by one thread at a time. Tests serve frames from
// memory through a reader of their own that overrides ReadFrame.
//
// A chunk the machine will not open or map now (no descriptor, no memory
// for the mapping) serves no frame this time: LastFailure says why in the
// system's words (logged once a failure), and the next read of one of its
// frames tries again.
class UVaveRgbFrameReader
{
public:
    UVaveRgbFrameReader(const std::vector<UVaveRgbChunk>* frameTable, int32_t frameByteSize, int32_t frameRate,
                        UDcm2RgbUtil* conversion);
    virtual ~UVaveRgbFrameReader();

    // The frame byte size with data pointing at frame i, or 0 with a null
    // pointer: a gap frame, an index outside the timeline, a chunk whose
    // conversion failed or that cannot be mapped. time, when given, receives
    // i x the frame-rate value.
    virtual int64_t ReadFrame(int32_t i, const unsigned char** data, int64_t* time);
    void Close();
    // Whether ReadFrame(i) answers without waiting: frame i's chunk is
    // mapped or converted, or will never be (gaps, indices outside the
    // timeline and lost chunks answer 0 at once).
    bool IsFrameReady(int32_t i);
    // Why the last ReadFrame served no frame of a converted chunk: the call
    // the machine refused, its path and the system's words ("mmap
    // <chunk>: Cannot allocate memory"); empty after a read that served
    // its frame or had none to serve. What tells the analysis a frame the
    // machine would not give now from one that is not there: the analysis
    // reads it again (tests' readers say their own).
    virtual const std::string& LastFailure() const { return m_strFailure; }

    UVaveRgbFrameReader(const UVaveRgbFrameReader&) = delete;
    UVaveRgbFrameReader& operator=(const UVaveRgbFrameReader&) = delete;

private:
    // Maps the converted chunk; false with m_strFailure set.
    bool Map(const std::string& path);
    void Refused(const char* call, const std::string& path, int error);

    UVaveRgbChunk m_Current;
    const std::vector<UVaveRgbChunk>* m_pFrameTable;
    int32_t m_nFrameByteSize;
    int32_t m_nFrameRate;
    UDcm2RgbUtil* m_pConversion;
    // A mapping of the chunk's file, or a chunk the conversion holds in
    // memory (the disk refused its file: m_pHeld, nothing mapped).
    unsigned char* m_pMapped = nullptr;
    std::shared_ptr<const std::vector<char>> m_pHeld;
    int64_t m_nMappedSize = 0;
    std::string m_strFailure;
    // The last failure logged: a player that asks for the frames of a chunk
    // it cannot map on every tick logs it once.
    std::string m_strLogged;
};
