#pragma once

// The JPEG-LS decoder program a test puts in the library's place (a path
// where none is, a stand-in), for the scope of one object: the library's
// own program is back when it goes, also when the test fails on the way.

#include "DcmJpegLsDecoder.h"

#include <string>

namespace dicom_test
{
class JpegLsProgramForTest
{
public:
    explicit JpegLsProgramForTest(const std::string& path) { DcmJpegLsDecoder::SetProgramForTests(path); }
    ~JpegLsProgramForTest() { DcmJpegLsDecoder::SetProgramForTests(""); }
    JpegLsProgramForTest(const JpegLsProgramForTest&) = delete;
    JpegLsProgramForTest& operator=(const JpegLsProgramForTest&) = delete;
};
} // namespace dicom_test
