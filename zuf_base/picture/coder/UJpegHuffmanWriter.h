#pragma once

#include <memory>

struct jpeg_compress_struct;

// The Huffman coding of a baseline JPEG compression by libjpeg, done with
// the processor's 512-bit vector instructions: the same bytes as libjpeg's
// own coder, in about half its time (at the highest quality the coding is
// most of an encoding's time). Where the processor lacks those instructions,
// or the compression is one this coder does not handle, libjpeg's coder stays.
class UJpegHuffmanWriter
{
public:
    UJpegHuffmanWriter();
    ~UJpegHuffmanWriter();
    UJpegHuffmanWriter(const UJpegHuffmanWriter&) = delete;
    UJpegHuffmanWriter& operator=(const UJpegHuffmanWriter&) = delete;

    // Takes over the coding of `info`, a compression that jpeg_start_compress
    // has started and that writes through a destination that never suspends.
    // True when this writer codes it: 8-bit samples, one sequential scan with
    // Huffman tables that hold every symbol such samples need, no restart
    // intervals, no tables optimised for the image; false (libjpeg codes it)
    // otherwise. The writer must outlive the compression.
    bool Attach(jpeg_compress_struct* info);

    struct State;

private:
    std::unique_ptr<State> m_pState;
};
