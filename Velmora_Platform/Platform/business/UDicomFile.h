#pragma once

#include "UDcmOpenedFile.h"
#include "UExamFilesInfoDcm.h"
#include "UFileBasicInfoDcm.h"
#include "UPatientInfoDcm.h"
#include "UPatientInfoExDcm.h"
#include "URegionDcmFormat.h"
#include "VelmoraPlatformExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UDIB;
class UDcmTextCodec;
class UDicomFileVistor;
namespace DcmFrmDataStruct
{
class Dataset;
class DataElement;
class PixelDataElement;
} // namespace DcmFrmDataStruct

// One DICOM file, as the programs read it: opened through the DICOM library,
// its image described in m_FileBasicInfo, its frames read as bitmaps or as
// their stored bytes, its ultrasound regions listed, its patient, study,
// series and image records decoded once on demand, its dataset handed to
// visitors, and its embedded skip-GUI file extracted.
//
// One thread uses an object at a time. Files are opened through the
// process's platform factory (installed by UDcmLibraryGuard); an open file
// keeps the factory it was opened with.
class VELMORA_PLATFORM_EXPORT UDicomFile
{
public:
    UDicomFile();
    ~UDicomFile();

    // Opens and decodes a file, closing the one open before. True when its
    // image description was decoded; a file without pixel data (a
    // structured report) needs none and gets an empty one. A failed load
    // leaves what it opened in place until the next LoadFile, Close or the
    // destructor.
    bool LoadFile(const char* path);
    // Why the last LoadFile failed when the file's bytes did not cause it:
    // the call the machine refused (an open, a read, memory) and the
    // system's words ("pread: Input/output error", "open: Too many open
    // files"), which a later load may not meet. Empty after a load that
    // succeeded or that the bytes failed.
    const std::string& LoadSystemFailure() const { return m_strLoadSystemFailure; }
    // Always true. The image description and the skip-GUI folder keep their
    // values.
    bool Close();

    const UFileBasicInfoDcm& GetDcmFileBasicInfo() const { return m_FileBasicInfo; }
    // Frames per second as the file gives them, before m_nFrameRate rounds
    // them to a whole number (15.0015 for a Frame Time of 66.66 ms); the
    // whole rate itself when the file names one or none. Kept after Close,
    // as the image description is.
    double GetExactFrameRate() const { return m_dExactFrameRate; }

    // Decodes frame `index` into a bitmap of exactly the file's width, height
    // and bit count (24 for RGB, 48 for RGB of 16-bit samples, 8 or 16 for
    // one grey sample; 16-bit samples in this machine's byte order, as deep
    // as the file's Bits Stored). `flag` chooses between the library's two
    // 24-bit readers, which this library makes one.
    bool GetFrame(UDIB* dib, int index, bool flag);
    // The same into a buffer of `capacity` bytes, without the size checks;
    // `length` receives the bytes written.
    bool GetFrame(int index, int capacity, unsigned char* buffer, int& length);
    // The bytes frame `index` is stored as (compressed as stored, or raw);
    // false when they do not fit in `capacity` or could not be read (a read
    // the machine refused: FrameShortOfResources, with the system's words
    // in FrameRefusal).
    bool GetFrameRawData(int index, int capacity, unsigned char* buffer, int& length);
    // For a JPEG-LS file: the NEAR frame `index` was coded with (0 without
    // loss), read from its scan headers without decoding it. False for
    // another coding, without an open file or when the headers do not read.
    bool GetNearLossless(int index, int& nearLossless);
    // Whether frame `index`'s stored bytes pass the checks its read makes
    // before decoding them (a compressed frame's header against the image,
    // the decoded frame against the one bound every decoder keeps to, the
    // image against what the stream can code), without decoding; a refusal
    // is logged. Asked before a buffer of the frame's size is made: a frame
    // whose stream cannot fill the image takes none.
    bool CheckFrame(int index);
    // Why the last CheckFrame or frame read refused its frame, in the
    // reader's words (what its log line says after "refused: "); empty
    // after one that passed, or that failed before the reader saw the frame
    // (no such frame, no pixel data, a bitmap or buffer of another size).
    const std::string& FrameRefusal() const { return m_strFrameRefusal; }
    // Whether that refusal was for want of memory, a process or a thread,
    // or for a read of the file the machine refused (the reader's
    // PixelDataElement::FrameShortOfResources): the frame is not broken, and
    // a later read may decode it.
    bool FrameShortOfResources() const { return m_bFrameShortOfResources; }
    // Whether buffers of the image's frame size may be made for the loaded
    // file's frames: native frames' bytes are in the file, a compressed
    // image's first frame must pass CheckFrame. For the players, which make
    // their buffers for every frame up front.
    bool MayBufferFrames();

    // Appends the file's ultrasound regions and sorts the whole vector by
    // RegionLocationMinX0.
    void GetImgRegionInfo(std::vector<URegionDcmFormat>& regions);

    // The patient, study, series and image records, decoded on the first call
    // after a load. False, filling nothing, without an open file or when the
    // file lacks a patient id, study UID, series UID or SOP Instance UID. Any
    // out pointer may be null.
    bool GetPatientInfo(UPatientInfoDcm** patient, UPatientInfoExDcm** patientEx, UExamFilesInfoDcm** image);

    // The visitor's answer; false without an open dataset.
    bool Visit(UDicomFileVistor& visitor);

    // The folder the embedded skip-GUI file is extracted into.
    void SetSkipGuiFile(const char* folder);
    // The folder, or the full name of the file after InitSkipGuiInfoFile.
    std::string GetSkipGuiFile() const { return m_strSkipGuiPath; }
    // True when the dataset holds the embedded skip-GUI file.
    bool IsSkipGuiDataValid() const;
    // Extracts the embedded file as "SkipGuiInfo.bin" in the folder (made
    // when missing) unless it is there already. True when the file is there.
    bool InitSkipGuiInfoFile();

    // The file's image description; public for the programs.
    UFileBasicInfoDcm m_FileBasicInfo;

    UDicomFile(const UDicomFile&) = delete;
    UDicomFile& operator=(const UDicomFile&) = delete;

    static constexpr std::uint32_t kTagPixelData = 0x7FE00010;
    static constexpr std::uint32_t kTagSkipGuiData = 0x8FF16110;
    static constexpr std::uint32_t kSkipGuiChunkSize = 1048576;

private:
    bool Decode(DcmFrmDataStruct::Dataset* dataset);
    bool DecodeFileBasicInfo(DcmFrmDataStruct::Dataset& dataset, UFileBasicInfoDcm& info);
    // Frames per second from the file, to the nearest whole rate, or the
    // configured default; keeps the exact rate for GetExactFrameRate.
    int GetFRFromFile();
    // True when the frame index names a frame and there is pixel data.
    bool CanReadFrame(int index) const;
    // Decodes a frame of 24 or 8 bits per pixel, then binds the pixel data
    // again, which starts the next read afresh. False for other depths.
    bool ReadFrame(int index, unsigned char* buffer, int capacity, int& length);
    // Binds the pixel data to the dataset once, before the first frame read.
    void BindPixelData();
    // Why the last frame read or check failed: forgotten as the next one
    // begins, taken from the pixel data where it fails.
    void ForgetFrameRefusal();
    void TakeFrameRefusal();

    void DecodePatientAllInfo(DcmFrmDataStruct::Dataset& dataset, UPatientInfoDcm& patient,
                              UPatientInfoExDcm& patientEx);
    bool DecodePatientInfo(DcmFrmDataStruct::Dataset& dataset, UPatientBasicInfoDcm& patient);
    bool DecodeStudyInfo(DcmFrmDataStruct::Dataset& dataset, UPatientExamInfoDcm& study, UPersistTree* tree);
    bool DecodeSeriesInfo(DcmFrmDataStruct::Dataset& dataset, UPatientSeriesInfoDcm& series, UPersistTree* tree);
    bool DecodeImageInfo(DcmFrmDataStruct::Dataset& dataset, UExamFilesInfoDcm& image);

    std::string m_strFilePath;
    std::string m_strLoadSystemFailure;
    std::uint64_t m_nFileSize = 0;
    double m_dExactFrameRate = 0.0;

    // The parser and the file object with its open handle.
    UDcmOpenedFile m_OpenedFile;
    DcmFrmDataStruct::Dataset* m_pDataSet = nullptr;
    DcmFrmDataStruct::PixelDataElement* m_pPixelData = nullptr;
    bool m_bPixelDataBound = false;
    DcmFrmDataStruct::DataElement* m_pSkipGuiData = nullptr;
    // Working memory of the stored-frame reads.
    std::vector<unsigned char> m_vScratch;
    std::string m_strFrameRefusal;
    bool m_bFrameShortOfResources = false;

    UPatientInfoDcm m_PatientInfo;
    UPatientInfoExDcm m_PatientInfoEx;
    UExamFilesInfoDcm m_ExamFilesInfo;
    bool m_bPatientInfoDecoded = false;
    // While the records are decoded: how a file with code extensions reads
    // its texts; null for every other file.
    const UDcmTextCodec* m_pRecordCodec = nullptr;

    std::string m_strSkipGuiPath;
};
