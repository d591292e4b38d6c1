/*
 * Loads a DICOM file and answers questions about its image, its frames and its patient records.
 * LoadFile opens and parses it, and Decode reads the image attributes and remembers the pixel and
 * skip-GUI elements. The rest waits until asked for: pixel data is bound at the first frame
 * access, and patient records are decoded at the first GetPatientInfo. Frame calls share one
 * refusal text and flag, which describe the latest attempt. Close drops the pointers into the
 * dataset, so LoadFile must succeed again before frames or records can be read.
 */
#include "UDicomFile.h"

#include "BinaryElement.h"
#include "DataElement.h"
#include "DataItem.h"
#include "Dataset.h"
#include "DcmValueType.h"
#include "IDcmFileParse.h"
#include "PixelDataElement.h"
#include "SequenceElement.h"
#include "UAtomicFileReplace.h"
#include "UDIB.h"
#include "UDcmNumberText.h"
#include "UDcmPatInfoConvert.h"
#include "UDcmTextCodec.h"
#include "UDcmToolKit.h"
#include "UDicomFileVistor.h"
#include "UDicomPatientInfoToolKit.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFileUtil.h"
#include "UFsObj.h"
#include "UGetDataFromDataset.h"
#include "UGlobalCharsetCodec.h"
#include "UPathTool.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace DcmFrmDataStruct;

namespace
{
// Attributes read here.
constexpr std::uint32_t kTagSpecificCharacterSet = 0x00080005;
// A tag holds the group number in its high 16 bits and the element number in its low 16 bits:
// 0x00080008 is (0008,0008).
constexpr std::uint32_t kTagImageType = 0x00080008;
constexpr std::uint32_t kTagInstanceCreationDate = 0x00080012;
constexpr std::uint32_t kTagInstanceCreationTime = 0x00080013;
constexpr std::uint32_t kTagSOPInstanceUID = 0x00080018;
constexpr std::uint32_t kTagStudyDate = 0x00080020;
constexpr std::uint32_t kTagSeriesDate = 0x00080021;
constexpr std::uint32_t kTagStudyTime = 0x00080030;
constexpr std::uint32_t kTagSeriesTime = 0x00080031;
constexpr std::uint32_t kTagAccessionNumber = 0x00080050;
constexpr std::uint32_t kTagReferringPhysicianName = 0x00080090;
constexpr std::uint32_t kTagModality = 0x00080060;
constexpr std::uint32_t kTagStudyDescription = 0x00081030;
constexpr std::uint32_t kTagSeriesDescription = 0x0008103E;
constexpr std::uint32_t kTagOperatorsName = 0x00081070;
constexpr std::uint32_t kTagReferencedStudySequence = 0x00081110;
constexpr std::uint32_t kTagReferencedSOPClassUID = 0x00081150;
constexpr std::uint32_t kTagReferencedSOPInstanceUID = 0x00081155;
constexpr std::uint32_t kTagRecommendedDisplayFrameRate = 0x00082144;
constexpr std::uint32_t kTagPatientName = 0x00100010;
constexpr std::uint32_t kTagPatientID = 0x00100020;
constexpr std::uint32_t kTagPatientBirthDate = 0x00100030;
constexpr std::uint32_t kTagPatientSex = 0x00100040;
constexpr std::uint32_t kTagOtherPatientIDs = 0x00101000;
constexpr std::uint32_t kTagPatientAge = 0x00101010;
constexpr std::uint32_t kTagPatientSize = 0x00101020;
constexpr std::uint32_t kTagPatientWeight = 0x00101030;
constexpr std::uint32_t kTagPatientComments = 0x00104000;
constexpr std::uint32_t kTagBodyPartExamined = 0x00180015;
// Frame Time and Frame Time Vector are in milliseconds, unlike the recommended rate above, which
// is in frames per second; RateFromFrameTime converts them.
constexpr std::uint32_t kTagFrameTime = 0x00181063;
constexpr std::uint32_t kTagFrameTimeVector = 0x00181065;
constexpr std::uint32_t kTagProtocolName = 0x00181030;
constexpr std::uint32_t kTagProcessingFunction = 0x00185020;
constexpr std::uint32_t kTagStudyInstanceUID = 0x0020000D;
constexpr std::uint32_t kTagSeriesInstanceUID = 0x0020000E;
constexpr std::uint32_t kTagSeriesNumber = 0x00200011;
constexpr std::uint32_t kTagInstanceNumber = 0x00200013;
constexpr std::uint32_t kTagSamplesPerPixel = 0x00280002;
constexpr std::uint32_t kTagPhotometricInterpretation = 0x00280004;
constexpr std::uint32_t kTagLossyImageCompression = 0x00282110;
constexpr std::uint32_t kTagPlanarConfiguration = 0x00280006;
constexpr std::uint32_t kTagNumberOfFrames = 0x00280008;
constexpr std::uint32_t kTagRows = 0x00280010;
constexpr std::uint32_t kTagColumns = 0x00280011;
constexpr std::uint32_t kTagBitsAllocated = 0x00280100;
constexpr std::uint32_t kTagBitsStored = 0x00280101;
// Group 0002 is the file meta information, yet this tag is looked up in the same dataset as the
// others, so the parsed dataset has to include that group.
constexpr std::uint32_t kTagTransferSyntaxUID = 0x00020010;

// The Sequence of Ultrasound Regions and the attributes of its items.
constexpr std::uint32_t kTagUltrasoundRegions = 0x00186011;
constexpr std::uint32_t kTagRegionSpatialFormat = 0x00186012;
constexpr std::uint32_t kTagRegionDataType = 0x00186014;
constexpr std::uint32_t kTagRegionFlags = 0x00186016;
constexpr std::uint32_t kTagRegionLocationMinX0 = 0x00186018;
constexpr std::uint32_t kTagRegionLocationMinY0 = 0x0018601A;
constexpr std::uint32_t kTagRegionLocationMaxX1 = 0x0018601C;
constexpr std::uint32_t kTagRegionLocationMaxY1 = 0x0018601E;
constexpr std::uint32_t kTagReferencePixelX0 = 0x00186020;
constexpr std::uint32_t kTagReferencePixelY0 = 0x00186022;
constexpr std::uint32_t kTagPhysicalUnitsXDirection = 0x00186024;
constexpr std::uint32_t kTagPhysicalUnitsYDirection = 0x00186026;
constexpr std::uint32_t kTagReferencePixelPhysicalValueX = 0x00186028;
constexpr std::uint32_t kTagReferencePixelPhysicalValueY = 0x0018602A;
constexpr std::uint32_t kTagPhysicalDeltaX = 0x0018602C;
constexpr std::uint32_t kTagPhysicalDeltaY = 0x0018602E;

// Frames per second when neither the file nor the configuration gives one.
constexpr int kDefaultFrameRate = 10;
// Patient's Size is stored in metres, the record keeps centimetres; weights
// are in kilograms.
constexpr UnitType kUnitMetre = 3000;
// These codes are both the arguments of UUnitConverter and the unit values stored beside height
// and weight in the study record.
constexpr UnitType kUnitCentimetre = 3001;
constexpr UnitType kUnitKilogram = 8000;

// The name is the same for every DICOM file, and a file found under it is reused, so each DICOM
// file needs a folder of its own.
constexpr const char* kSkipGuiFileName = "SkipGuiInfo.bin";
// The longest skip-GUI file name, terminator included.
constexpr int kSkipGuiNameSize = 256;

// Reads value 0 only. Attributes whose further values matter, such as Specific Character Set, go
// through WholeText instead.
std::string Text(Dataset& dataset, std::uint32_t tag)
{
    return UGetDataFromDataset::GetStringFromDataset(dataset, tag, 0);
}

// A person name value as the archive shows names.
std::string ShownPersonName(const std::string& dcm_name)
{
    std::string family;
    std::string given;
    std::string middle;
    UDcmToolKit::ConvertDcmNameToName(dcm_name.c_str(), family, given, middle);
    return UDcmPatInfoConvert::JoinNameParts(family, given, middle);
}

// The whole text of an element (all values), or empty.
std::string WholeText(Dataset& dataset, std::uint32_t tag)
{
    // The null check is needed because a std::string must not be built from a null pointer.
    const char* text = UGetDataFromDataset::GetStrValueFromItem(tag, &dataset);
    return text != nullptr ? text : std::string();
}

// A required unsigned 16-bit attribute; false when it is missing or of
// another type.
bool RequiredUShort(Dataset& dataset, std::uint32_t tag, std::int32_t& out)
{
    // On failure out is not written, so a caller's preset value survives. The type is checked
    // before the value is read, and the result is widened so that later arithmetic is done in
    // signed 32 bits or more.
    DataElement* element = dataset.FindElement(tag);
    std::uint16_t value = 0;
    if (element == nullptr || element->GetValueType() != kValueUInt16 || !element->GetUInt16(0, value))
        return false;
    out = value;
    return true;
}

// 1000 / a frame time in milliseconds: the exact rate, and the nearest whole
// rate (66.67 ms is 15 frames per second, not 14). A time of 0 or below, one
// that is not a number, or one so short that the rate leaves int, gives no
// rate: the text is as good as absent.
bool RateFromFrameTime(const std::string& text, int& rate, double& exact)
{
    double msecond = 0.0;
    // Written as !(msecond > 0.0) because a comparison with NaN is false: NaN is refused here
    // together with zero and negative times, which msecond <= 0.0 would let through.
    if (text.empty() || !UDcmNumberText::ToDouble(text, msecond) || !(msecond > 0.0))
        return false;
    const double perSecond = 1000.0 / msecond;
    // Adding 0.5 before floor rounds to the nearest whole rate: 33.33 ms gives 30.003 and so 30,
    // and 40 ms gives exactly 25.
    const double nearest = std::floor(perSecond + 0.5);
    // The range is checked before the cast, since converting a double outside int is undefined. A
    // time of 0.0000001 ms would give 10,000,000,000 and is refused. Neither output has been
    // written at this point.
    if (!(nearest >= 0.0 && nearest < 2147483648.0))
        return false;
    rate = static_cast<int>(nearest);
    exact = perSecond;
    return true;
}

// Value 0 of a text of the patient records. A file whose character set uses
// code extensions has its texts read through their escape sequences into
// UTF-8; every other file's texts are taken as they are stored.
std::string RecordText(Dataset& dataset, std::uint32_t tag, const UDcmTextCodec* codec, UDcmTextCodec::Kind kind)
{
    std::string utf8;
    // Without a codec the lookup is skipped and Text reads the stored bytes. The same fallback
    // serves a missing element, one that is not text, and a text the codec cannot convert.
    DataElement* element = codec != nullptr ? dataset.FindElement(tag) : nullptr;
    if (element == nullptr || element->GetValueType() != kValueText || !codec->FirstValueToUTF8(*element, kind, utf8))
        return Text(dataset, tag);
    return utf8;
}

// Converts a text from the file's code page into the process's.
void ToCurrentCodePage(const std::string& charset, std::string& text)
{
    // The same string is source and target, so the text is replaced in place.
    UGlobalCharsetCodec::Instance()->ConvertToCurrent(charset.c_str(), text, text);
}
} // namespace

UDicomFile::UDicomFile() = default;

UDicomFile::~UDicomFile()
{
    Close();
}

bool UDicomFile::LoadFile(const char* path)
{
    // Whatever was loaded before goes first, so a failed load does not leave the previous file's
    // dataset or frames reachable.
    Close();
    m_strLoadSystemFailure.clear();
    // Cleared so that the message below cannot report an error left by an earlier call. If the
    // open fails without setting errno, EIO stands in.
    errno = 0;
    if (!m_OpenedFile.Open(path))
    {
        // A file that could not be opened is no verdict on its bytes.
        if (path != nullptr)
            m_strLoadSystemFailure = std::string("open: ") + std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    // Assigned only after Open succeeded, which also rules out a null path.
    m_strFilePath = path;
    m_nFileSize = m_OpenedFile.GetSize();

    Dataset* dataset = nullptr;
    if (!m_OpenedFile.GetParser()->ReadDataset(&dataset, 0))
    {
        m_strLoadSystemFailure = m_OpenedFile.GetParser()->SystemFailure();
        return false;
    }
    // Set before Decode runs, because GetFRFromFile reads m_pDataSet and not the dataset passed
    // along.
    m_pDataSet = dataset;
    return Decode(m_pDataSet);
}

bool UDicomFile::Close()
{
    // Nothing is deleted here except through Release: the dataset and element pointers are only
    // borrowed and are set to null. The destructor and LoadFile both come through here, so it has
    // to work when no file was opened.
    m_strFilePath.clear();
    m_nFileSize = 0;
    m_OpenedFile.Release();
    m_pDataSet = nullptr;
    m_pPixelData = nullptr;
    m_bPixelDataBound = false;
    ForgetFrameRefusal();
    m_pSkipGuiData = nullptr;
    // The patient record objects keep their contents, but with this flag down the next
    // GetPatientInfo decodes them afresh.
    m_bPatientInfoDecoded = false;
    return true;
}

bool UDicomFile::Decode(Dataset* dataset)
{
    Dataset* pDataSet = dataset;
    ZUF_ASSERT(pDataSet);
    if (pDataSet == nullptr)
        return false;
    // The image attributes come first: if they are refused, the pixel and skip-GUI elements are
    // not looked up, and CanReadFrame refuses every index.
    if (!DecodeFileBasicInfo(*pDataSet, m_FileBasicInfo))
        return false;
    // The pixel data is bound when a frame is first read: a file opened for
    // its records never needs the frames' layout.
    if (DataElement* pixel = pDataSet->FindElement(kTagPixelData))
        m_pPixelData = pixel->ToPixelData();
    m_bPixelDataBound = false;
    // Only the element is remembered. Its type is checked in InitSkipGuiInfoFile, when the data is
    // extracted.
    m_pSkipGuiData = pDataSet->FindElement(kTagSkipGuiData);
    return true;
}

// Tries the sources in a fixed order: the recommended display rate, Frame Time, Frame Time Vector,
// then the configured or built-in default. Each return leaves the unrounded rate in
// m_dExactFrameRate: a Frame Time of 33.37 ms returns 30 and keeps about 29.967.
int UDicomFile::GetFRFromFile()
{
    Dataset& dataset = *m_pDataSet;
    int rate = 0;
    const std::string recommended = Text(dataset, kTagRecommendedDisplayFrameRate);
    // A rate that is not a whole number within int is as good as absent.
    if (!recommended.empty() && UDcmNumberText::ToInt(recommended, rate))
    {
        m_dExactFrameRate = rate;
        return rate;
    }
    if (RateFromFrameTime(Text(dataset, kTagFrameTime), rate, m_dExactFrameRate))
        return rate;
    // Index 1 is the second value of the vector. The first is the increment of the first frame,
    // which is 0 by the standard and would give no rate.
    if (RateFromFrameTime(UGetDataFromDataset::GetStringFromDataset(dataset, kTagFrameTimeVector, 1), rate,
                          m_dExactFrameRate))
        return rate;

    int fr = kDefaultFrameRate;
    if (const char* configured = UEnvironmentConfig::GetInstance()->GetLocation("DefaultFrameRate", true))
    {
        // ToInt leaves its output alone on failure, so clearing fr first makes an unreadable
        // setting arrive at the assert as 0 instead of passing for the built-in 10.
        fr = 0;
        UDcmNumberText::ToInt(configured, fr);
    }
    ZUF_ASSERT(fr > 0);
    m_dExactFrameRate = fr;
    return fr;
}

// Fills the record the frame methods rely on: the frame count bounds the indexes, the bit count
// picks the reader, and the transfer syntax is what the pixel data is bound with. False refuses
// the whole file.
bool UDicomFile::DecodeFileBasicInfo(Dataset& dataset, UFileBasicInfoDcm& info)
{
    info.m_nFrameRate = GetFRFromFile();

    std::int32_t samples = 0;
    // The first missing attribute ends the chain, so some fields may be filled and others not. The
    // branch for files without pixel data therefore sets all of them to 0.
    if (!RequiredUShort(dataset, kTagRows, info.m_nHeight) || !RequiredUShort(dataset, kTagColumns, info.m_nWidth) ||
        !RequiredUShort(dataset, kTagBitsAllocated, info.m_nBitsAllocated) ||
        !RequiredUShort(dataset, kTagSamplesPerPixel, samples))
    {
        // The image attributes describe pixel data: a file without any (a
        // structured report) is read for its header, with no image.
        if (dataset.FindElement(kTagPixelData) != nullptr)
            return false;
        info.m_nHeight = 0;
        info.m_nWidth = 0;
        info.m_nBitsAllocated = 0;
        samples = 0;
    }
    // Both factors are 16-bit: their product, and a frame of that depth, may
    // not fit in the record's int fields; such a file is refused.
    const std::int64_t bitCount = static_cast<std::int64_t>(samples) * info.m_nBitsAllocated;
    // 128 bits are needed because four 16-bit factors can reach about 1.8e19, beyond the 9.2e18 of
    // a signed 64-bit integer. An ordinary frame of 640 x 480 with 3 samples of 8 bits gives 24 x
    // 640 x 480 / 8 = 921,600 bytes.
    const __int128 frameSize = static_cast<__int128>(bitCount) * info.m_nWidth * info.m_nHeight / 8;
    if (frameSize > INT_MAX)
        return false;
    info.m_nBitCount = static_cast<std::int32_t>(bitCount);
    // A file without a usable Bits Stored uses every bit it allocates.
    std::int32_t bitsStored = 0;
    // The value is kept only from 1 up to Bits Allocated: 12 stored of 16 allocated stays 12,
    // while 0 or 20 of 16 becomes 16.
    info.m_nBitsStored =
        RequiredUShort(dataset, kTagBitsStored, bitsStored) && bitsStored > 0 && bitsStored <= info.m_nBitsAllocated
            ? bitsStored
            : info.m_nBitsAllocated;

    // One frame is assumed when the attribute is absent or is not a number. A parsed count is
    // stored as it is; with 0 or less, CanReadFrame refuses every index.
    info.m_nFrameNum = 1;
    const std::string frames = Text(dataset, kTagNumberOfFrames);
    int frameNum = 0;
    if (!frames.empty() && UDcmNumberText::ToInt(frames, frameNum))
        info.m_nFrameNum = frameNum;

    // All values are read, since a character set with code extensions is named by several values
    // together.
    const std::string charset = WholeText(dataset, kTagSpecificCharacterSet);
    if (!charset.empty())
    {
        const std::string local = UDcmToolKit::ConvertDcmCharsetToLocalCharsetString(charset.c_str());
        std::string utf8 = local;
        UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", utf8, local);
        info.m_strCharset = utf8;
    }

    info.m_strProcessingFunction = Text(dataset, kTagProcessingFunction);
    info.m_bMultiFrame = info.m_nFrameNum > 1;
    info.m_nFrameSize = static_cast<std::int32_t>(frameSize);

    const std::string transferSyntax = Text(dataset, kTagTransferSyntaxUID);
    // Compressed files of every depth load: their frames decode as far as
    // the library's frame readers decode their transfer syntax.
    if (!transferSyntax.empty())
        info.m_TransferSyntax = DcmTransferSyntax(transferSyntax.c_str());

    info.m_strPhotometric = Text(dataset, kTagPhotometricInterpretation);
    info.m_strLossyCompression = Text(dataset, kTagLossyImageCompression);
    std::int32_t planar = 0;
    if (RequiredUShort(dataset, kTagPlanarConfiguration, planar))
        info.m_nPlanarConfig = static_cast<std::uint32_t>(planar);

    // These conversions use m_strCharset, so they have to follow the block that sets it.
    ToCurrentCodePage(info.m_strCharset, info.m_strProcessingFunction);
    ToCurrentCodePage(info.m_strCharset, info.m_strPhotometric);
    return true;
}

bool UDicomFile::CanReadFrame(int index) const
{
    // The gate in front of every frame access. It also guarantees that m_pPixelData is not null,
    // which BindPixelData and ReadFrame use without a check of their own.
    return index >= 0 && index < m_FileBasicInfo.m_nFrameNum && m_pPixelData != nullptr;
}

// Binds the pixel data to the dataset and transfer syntax on first use. The flag goes down again
// in Close and Decode, so a newly loaded file is bound anew.
void UDicomFile::BindPixelData()
{
    if (m_bPixelDataBound)
        return;
    m_pPixelData->Bind(m_pDataSet, m_FileBasicInfo.m_TransferSyntax.GetUID().c_str());
    m_bPixelDataBound = true;
}

// Expects an index that CanReadFrame accepted. The reader is chosen by the bits of a whole pixel,
// so 24 covers three 8-bit samples and 48 three 16-bit ones. Any other depth, such as 32, returns
// false with the refusal text empty.
bool UDicomFile::ReadFrame(int index, unsigned char* buffer, int capacity, int& length)
{
    BindPixelData();
    ForgetFrameRefusal();
    bool result = false;
    if (m_FileBasicInfo.m_nBitCount == 24)
        result = m_pPixelData->GetFrame24(index, buffer, capacity, length);
    else if (m_FileBasicInfo.m_nBitCount == 8)
        result = m_pPixelData->GetFrame8(index, buffer, capacity, length);
    else if (m_FileBasicInfo.m_nBitCount == 16)
        result = m_pPixelData->GetFrame16(index, buffer, capacity, length);
    else if (m_FileBasicInfo.m_nBitCount == 48)
        result = m_pPixelData->GetFrame48(index, buffer, capacity, length);
    else
        return false;
    // Only a reader that was called and failed leaves a reason; an index or depth turned away
    // earlier has none.
    if (!result)
        TakeFrameRefusal();
    m_pPixelData->Bind(m_pDataSet, m_FileBasicInfo.m_TransferSyntax.GetUID().c_str());
    return result;
}

bool UDicomFile::GetFrame(UDIB* dib, int index, bool flag)
{
    // The library has one 24-bit reader for both values of the flag.
    (void)flag;
    ForgetFrameRefusal();
    if (dib == nullptr || !CanReadFrame(index))
        return false;
    // The bitmap's buffer is filled directly, so its width, height and depth must equal the
    // file's. A bitmap of another size is refused and not scaled.
    if (dib->Width() != m_FileBasicInfo.m_nWidth || dib->Height() != m_FileBasicInfo.m_nHeight ||
        dib->BitCount() != m_FileBasicInfo.m_nBitCount)
        return false;
    int length = 0;
    return ReadFrame(index, dib->GetImageData(), dib->GetImageLen(), length);
}

// Fills a plain buffer instead of a bitmap. The capacity is handed to the reader, and length
// receives the number it reports.
bool UDicomFile::GetFrame(int index, int capacity, unsigned char* buffer, int& length)
{
    ForgetFrameRefusal();
    return CanReadFrame(index) && ReadFrame(index, buffer, capacity, length);
}

// Each frame read or check starts with this, so that a reason left by one frame is not reported
// for the next.
void UDicomFile::ForgetFrameRefusal()
{
    m_strFrameRefusal.clear();
    m_bFrameShortOfResources = false;
}

void UDicomFile::TakeFrameRefusal()
{
    m_strFrameRefusal = m_pPixelData->FrameRefusal();
    m_bFrameShortOfResources = m_pPixelData->FrameShortOfResources();
}

// Asks the pixel data about a frame without needing a destination buffer. An index out of range is
// false with no reason kept; a frame the pixel data refuses keeps its reason.
bool UDicomFile::CheckFrame(int index)
{
    ForgetFrameRefusal();
    if (!CanReadFrame(index))
        return false;
    BindPixelData();
    if (m_pPixelData->CheckFrame(index))
        return true;
    TakeFrameRefusal();
    return false;
}

bool UDicomFile::MayBufferFrames()
{
    // The tests run from cheap to costly: uncompressed files and files without frames pass without
    // binding the pixel data, and only a compressed file has its first frame checked. Frame 0
    // speaks for the file here; later frames are not looked at.
    return m_FileBasicInfo.m_TransferSyntax.GetCompressionKind() == DcmTransferSyntax::kUncompressed ||
           m_FileBasicInfo.m_nFrameNum <= 0 || CheckFrame(0);
}

bool UDicomFile::GetFrameRawData(int index, int capacity, unsigned char* buffer, int& length)
{
    ForgetFrameRefusal();
    if (!CanReadFrame(index))
        return false;
    BindPixelData();
    // The stored bytes are read through the file object and handle, so the file has to be still
    // open. The scratch buffer is a member shared by successive calls, so calls on one object must
    // not overlap.
    if (m_pPixelData->GetStoredFrame(index, buffer, capacity, length, m_OpenedFile.GetFile(),
                                     m_OpenedFile.GetHandle(), m_vScratch))
        return true;
    // A read of the stored bytes the machine refused is said as for a
    // decoded frame: the frame is not broken.
    TakeFrameRefusal();
    return false;
}

bool UDicomFile::GetNearLossless(int index, int& nearLossless)
{
    // Unlike the frame reads, this neither clears nor sets the refusal, so a reason from an
    // earlier read stays available.
    if (!CanReadFrame(index))
        return false;
    BindPixelData();
    return m_pPixelData->GetNearLossless(index, nearLossless);
}

// Appends one region per item of the ultrasound region sequence. The vector is not cleared first,
// and the sort covers everything in it, so a caller wanting only this file's regions passes an
// empty one. A file without the sequence adds nothing.
void UDicomFile::GetImgRegionInfo(std::vector<URegionDcmFormat>& regions)
{
    DataElement* element = m_pDataSet != nullptr ? m_pDataSet->FindElement(kTagUltrasoundRegions) : nullptr;
    SequenceElement* sequence = element != nullptr ? element->ToSequence() : nullptr;
    if (sequence != nullptr)
    {
        for (DataItem* item : sequence->GetItems())
        {
            URegionDcmFormat region;
            region.RegionSpatialFormat = UGetDataFromDataset::GetUShortValueFromItem(kTagRegionSpatialFormat, item);
            region.RegionDataType = UGetDataFromDataset::GetUShortValueFromItem(kTagRegionDataType, item);
            region.RegionFlags = UGetDataFromDataset::GetULongValueFromItem(kTagRegionFlags, item);
            region.RegionLocationMinX0 = UGetDataFromDataset::GetULongValueFromItem(kTagRegionLocationMinX0, item);
            region.RegionLocationMinY0 = UGetDataFromDataset::GetULongValueFromItem(kTagRegionLocationMinY0, item);
            region.RegionLocationMaxX1 = UGetDataFromDataset::GetULongValueFromItem(kTagRegionLocationMaxX1, item);
            region.RegionLocationMaxY1 = UGetDataFromDataset::GetULongValueFromItem(kTagRegionLocationMaxY1, item);
            region.PhysicalUnitsXDirection =
                UGetDataFromDataset::GetUShortValueFromItem(kTagPhysicalUnitsXDirection, item);
            region.PhysicalUnitsYDirection =
                UGetDataFromDataset::GetUShortValueFromItem(kTagPhysicalUnitsYDirection, item);
            region.PhysicalDeltaX = UGetDataFromDataset::GetDoubleValueFromItem(kTagPhysicalDeltaX, item);
            region.PhysicalDeltaY = UGetDataFromDataset::GetDoubleValueFromItem(kTagPhysicalDeltaY, item);
            // The reference pixel is read as signed, unlike the region's corners, because it may
            // have negative coordinates.
            region.ReferencePixelX0 =
                static_cast<std::int32_t>(UGetDataFromDataset::GetSLongValueFromItem(kTagReferencePixelX0, item));
            region.ReferencePixelY0 =
                static_cast<std::int32_t>(UGetDataFromDataset::GetSLongValueFromItem(kTagReferencePixelY0, item));
            region.ReferencePixelPhysicalValueX =
                UGetDataFromDataset::GetDoubleValueFromItem(kTagReferencePixelPhysicalValueX, item);
            region.ReferencePixelPhysicalValueY =
                UGetDataFromDataset::GetDoubleValueFromItem(kTagReferencePixelPhysicalValueY, item);
            regions.push_back(region);
        }
    }
    // Regions end up ordered by left edge: edges 300, 0 and 120 become 0, 120, 300. std::sort is
    // not stable, so regions with the same left edge may come in either order.
    std::sort(regions.begin(), regions.end(), [](const URegionDcmFormat& a, const URegionDcmFormat& b) {
        return a.RegionLocationMinX0 < b.RegionLocationMinX0;
    });
}

bool UDicomFile::Visit(UDicomFileVistor& visitor)
{
    // Visitors read the dataset without checking it: without one there is
    // nothing to visit.
    if (m_pDataSet == nullptr)
        return false;
    return visitor.VisitDcmFile(this, m_pDataSet);
}

// Hands out pointers to this object's own records, which the caller must not delete and which
// change when another file is decoded. A null argument means that record is not wanted. On false
// the caller's pointers are not touched.
bool UDicomFile::GetPatientInfo(UPatientInfoDcm** patient, UPatientInfoExDcm** patientEx, UExamFilesInfoDcm** image)
{
    if (m_pDataSet == nullptr)
        return false;
    // The records are decoded once per loaded file; later calls return the same objects.
    if (!m_bPatientInfoDecoded)
        DecodePatientAllInfo(*m_pDataSet, m_PatientInfo, m_PatientInfoEx);
    // A record counts only if patient, study, series and instance can all be identified. One empty
    // identifier refuses the whole set, even when the caller asked for only one of the records.
    if (m_PatientInfo.GetBasicInfo()->m_strPatientID.empty() ||
        m_PatientInfo.GetExamInfo()->m_strStudyInstanceUID.empty() ||
        m_PatientInfo.GetSeriesInfo()->m_strSeriesInstanceUID.empty() || m_ExamFilesInfo.m_strSOPInstanceUID.empty())
        return false;
    if (patient != nullptr)
        *patient = &m_PatientInfo;
    if (patientEx != nullptr)
        *patientEx = &m_PatientInfoEx;
    if (image != nullptr)
        *image = &m_ExamFilesInfo;
    return true;
}

void UDicomFile::DecodePatientAllInfo(Dataset& dataset, UPatientInfoDcm& patient, UPatientInfoExDcm& patientEx)
{
    m_bPatientInfoDecoded = true;
    // Nothing of the file decoded before may stay: an attribute this file
    // lacks must not carry another patient's value.
    patient.Reset();
    patientEx.Reset();
    const UDcmTextCodec codec(WholeText(dataset, kTagSpecificCharacterSet).c_str());
    // The member points to a local object so that the decode methods below can reach it through
    // RecordText. It is null for files without code extensions, whose texts are then read as
    // stored.
    m_pRecordCodec = codec.UsesCodeExtensions() ? &codec : nullptr;
    DecodePatientInfo(dataset, *patient.GetBasicInfo());
    DecodeStudyInfo(dataset, *patient.GetExamInfo(), &patientEx.m_StudyTree);
    DecodeSeriesInfo(dataset, *patient.GetSeriesInfo(), &patientEx.m_SeriesTree);
    DecodeImageInfo(dataset, m_ExamFilesInfo);
    // Texts read through code extensions are UTF-8 already.
    const std::string charset = m_pRecordCodec != nullptr ? "UTF-8" : patient.GetSeriesInfo()->GetCharCode();
    // Cleared before the codec goes out of scope; otherwise the member would point to a destroyed
    // object.
    m_pRecordCodec = nullptr;
    const char* current = UGlobalCharsetCodec::Instance()->CurrentCode();
    // The conversion comes last because it works on the filled record: texts converted before the
    // decoding would be overwritten with unconverted ones.
    patient.ConvertCharCodeTo(charset.c_str(), current);
}

bool UDicomFile::DecodePatientInfo(Dataset& dataset, UPatientBasicInfoDcm& patient)
{
    patient.m_strPatientID = RecordText(dataset, kTagPatientID, m_pRecordCodec, UDcmTextCodec::Kind::kValues);
    patient.m_strOtherPatientIDs =
        RecordText(dataset, kTagOtherPatientIDs, m_pRecordCodec, UDcmTextCodec::Kind::kValues);
    // The name is read as a person name and then split into family, given and middle parts, since
    // the record keeps these separately.
    const std::string name = RecordText(dataset, kTagPatientName, m_pRecordCodec, UDcmTextCodec::Kind::kPersonName);
    UDcmToolKit::ConvertDcmNameToName(name.c_str(), patient.m_strFamilyName, patient.m_strGivenName,
                                      patient.m_strMiddleName);
    const std::string sex = Text(dataset, kTagPatientSex);
    // The check protects sex[0]: only the first character is used, and an absent attribute leaves
    // the gender as Reset set it.
    if (!sex.empty())
        patient.m_nGender = UDicomPatientInfoToolKit::GetGenderFromDcmStr(sex[0]);
    const std::string birthDate = Text(dataset, kTagPatientBirthDate);
    if (!birthDate.empty())
    {
        UDate date;
        UDcmToolKit::ConvertDcmDateToDate(birthDate.c_str(), date);
        patient.m_nBirthday = date.GetJulian();
    }
    return true;
}

bool UDicomFile::DecodeStudyInfo(Dataset& dataset, UPatientExamInfoDcm& study, UPersistTree* tree)
{
    study.m_strStudyInstanceUID = Text(dataset, kTagStudyInstanceUID);
    study.m_strStudyDescription =
        RecordText(dataset, kTagStudyDescription, m_pRecordCodec, UDcmTextCodec::Kind::kValues);
    study.m_strAccessionNumber =
        RecordText(dataset, kTagAccessionNumber, m_pRecordCodec, UDcmTextCodec::Kind::kValues);
    study.m_strReferringPhysician = ShownPersonName(
        RecordText(dataset, kTagReferringPhysicianName, m_pRecordCodec, UDcmTextCodec::Kind::kPersonName));

    UDate date;
    UDcmToolKit::ConvertDcmDateToDate(Text(dataset, kTagStudyDate).c_str(), date);
    UTime time;
    UDcmToolKit::ConvertDcmTimeToTime(Text(dataset, kTagStudyTime).c_str(), time);
    // Date and time are combined without testing either conversion, unlike the series date, which
    // is set only when it converts.
    study.m_StudyDateTime = UDateTime(date, time);

    const std::string age = Text(dataset, kTagPatientAge);
    if (!age.empty())
        UDcmToolKit::ConvertDcmStringToAge(age.c_str(), study.m_nAge, study.m_nAgeUnit);
    const std::string size = Text(dataset, kTagPatientSize);
    if (!size.empty())
    {
        double metres = 0.0;
        UDcmNumberText::ToDouble(size, metres);
        // A stored size of 1.75 becomes 175. Text that is not a number leaves metres at 0, so the
        // record then holds height 0 with the unit set.
        study.m_fHeight = UUnitConverter::Convert(kUnitMetre, static_cast<float>(metres), kUnitCentimetre);
        study.m_nHeightUnit = kUnitCentimetre;
    }
    const std::string weight = Text(dataset, kTagPatientWeight);
    if (!weight.empty())
    {
        double kilograms = 0.0;
        UDcmNumberText::ToDouble(weight, kilograms);
        study.m_fWeight = static_cast<float>(kilograms);
        study.m_nWeightUnit = kUnitKilogram;
    }

    if (tree != nullptr)
    {
        DataElement* element = dataset.FindElement(kTagReferencedStudySequence);
        SequenceElement* sequence = element != nullptr ? element->ToSequence() : nullptr;
        // The reference is recorded only when the sequence has exactly one item; with none or
        // several, the tree gets no node.
        if (sequence != nullptr && sequence->GetItems().size() == 1)
        {
            DataItem* item = sequence->GetItems().front();
            UPersistTreeNode* node = tree->CreateTreeNode(kTagReferencedStudySequence, nullptr);
            for (std::uint32_t tag : {kTagReferencedSOPClassUID, kTagReferencedSOPInstanceUID})
            {
                // Each of the two UIDs is appended under the node only if the item has it, so one
                // may be present without the other.
                if (const char* text = UGetDataFromDataset::GetStrValueFromItem(tag, item))
                    tree->AppendValue(tag, text, node, 0);
            }
        }
    }
    return true;
}

bool UDicomFile::DecodeSeriesInfo(Dataset& dataset, UPatientSeriesInfoDcm& series, UPersistTree* tree)
{
    (void)tree;
    series.m_strSeriesInstanceUID = Text(dataset, kTagSeriesInstanceUID);
    // The file has no separate series ID in use here, so the record's ID repeats the instance UID.
    series.m_strSeriesID = series.m_strSeriesInstanceUID;
    series.m_strSeriesNumber = Text(dataset, kTagSeriesNumber);
    series.m_strSeriesDescription =
        RecordText(dataset, kTagSeriesDescription, m_pRecordCodec, UDcmTextCodec::Kind::kValues);
    series.m_strModality = Text(dataset, kTagModality);
    series.m_strOperatorsName = ShownPersonName(
        RecordText(dataset, kTagOperatorsName, m_pRecordCodec, UDcmTextCodec::Kind::kPersonName));
    // Stored here for DecodePatientAllInfo, which converts the record's texts from this character
    // set once all parts are decoded.
    series.SetCharCode(
        UDcmToolKit::ConvertDcmCharsetToLocalCharsetString(WholeText(dataset, kTagSpecificCharacterSet).c_str())
            .c_str());
    // Patient Comments is a long text in DICOM, where a backslash is an ordinary character and not
    // a separator between values, hence kText.
    series.m_strComments = RecordText(dataset, kTagPatientComments, m_pRecordCodec, UDcmTextCodec::Kind::kText);

    const std::string date = Text(dataset, kTagSeriesDate);
    UDate seriesDate;
    // The time is looked at only inside this block: a series time without a valid date is ignored,
    // and a valid date without a time is still kept.
    if (!date.empty() && UDcmToolKit::ConvertDcmDateToDate(date.c_str(), seriesDate))
    {
        series.m_SeriesDateTime.SetDate(seriesDate);
        const std::string time = Text(dataset, kTagSeriesTime);
        UTime seriesTime;
        if (!time.empty() && UDcmToolKit::ConvertDcmTimeToTime(time.c_str(), seriesTime))
            series.m_SeriesDateTime.SetTime(seriesTime);
    }

    series.m_strBodyPart = Text(dataset, kTagBodyPartExamined);
    series.m_nExamType = UDicomPatientInfoToolKit::GetExamTypeFromDcmStr(
        RecordText(dataset, kTagProtocolName, m_pRecordCodec, UDcmTextCodec::Kind::kValues).c_str());
    return true;
}

bool UDicomFile::DecodeImageInfo(Dataset& dataset, UExamFilesInfoDcm& image)
{
    // DecodePatientAllInfo resets only the two patient records it is given, so the image record is
    // cleared here to keep the previous file's values out.
    image.Reset();
    image.m_strFileName = m_strFilePath;
    image.m_nFileSize = static_cast<std::int64_t>(m_nFileSize);

    const std::string date = Text(dataset, kTagInstanceCreationDate);
    UDate creationDate;
    if (!date.empty() && UDcmToolKit::ConvertDcmDateToDate(date.c_str(), creationDate))
    {
        image.m_nCreateDate = creationDate.GetJulian();
        const std::string time = Text(dataset, kTagInstanceCreationTime);
        UTime creationTime;
        if (!time.empty() && UDcmToolKit::ConvertDcmTimeToTime(time.c_str(), creationTime))
            image.m_nCreateTime = creationTime.GetMSecond();
        // Runs after both fields are set, since it works on the creation date and time of the
        // record; without a valid date it is skipped.
        image.ConvertTimeToInt();
    }

    const std::string number = Text(dataset, kTagInstanceNumber);
    int instanceNumber = 0;
    if (!number.empty() && UDcmNumberText::ToInt(number, instanceNumber))
        image.m_nInstanceNumber = instanceNumber;
    image.m_strSOPInstanceUID = Text(dataset, kTagSOPInstanceUID);

    // A structured report keeps its kind, so that the archive files it as a
    // report (".SR"), and is named after its kind.
    if (Text(dataset, kTagModality) == "SR")
    {
        const std::string::size_type dot = image.m_strFileName.rfind('.');
        // The text up to and including the last dot is kept: "report.dcm" has its dot at index 6,
        // so the first 7 characters "report." remain and the name becomes "report.SR". Only the
        // name in the record changes, not the file on disk.
        image.m_strFileName = (dot == std::string::npos ? std::string() : image.m_strFileName.substr(0, dot + 1)) + "SR";
        image.m_nFileKind = UExamFilesInfoDcm::FILE_KIND_STRUCTURED_REPORT;
    }
    else
    {
        image.m_nFileKind = m_FileBasicInfo.m_nFrameNum > 1 ? UExamFilesInfoDcm::FILE_KIND_MULTI_FRAME
                                                             : UExamFilesInfoDcm::FILE_KIND_SINGLE_FRAME;
    }
    image.m_strImageType = Text(dataset, kTagImageType);
    return true;
}

void UDicomFile::SetSkipGuiFile(const char* folder)
{
    // A null folder is stored as empty, which InitSkipGuiInfoFile takes as nothing to extract to.
    m_strSkipGuiPath = folder != nullptr ? folder : "";
}

bool UDicomFile::IsSkipGuiDataValid() const
{
    return m_pSkipGuiData != nullptr;
}

// Writes the skip-GUI element into the configured folder, or reuses the file already there. Once a
// full name could be built, m_strSkipGuiPath changes from the folder to that name, whether or not
// the writing succeeded, so the return value has to be checked for the outcome.
bool UDicomFile::InitSkipGuiInfoFile()
{
    if (m_strSkipGuiPath.empty())
        return false;
    UFileUtil().RecurBuildDir(m_strSkipGuiPath.c_str());
    char name[kSkipGuiNameSize] = {};
    UPathTool::CompsiteFullPathName(m_strSkipGuiPath.c_str(), kSkipGuiFileName, name, kSkipGuiNameSize);
    // The buffer starts zeroed, so an empty name shows that no path was composed.
    if (name[0] == '\0')
        return false;
    if (UFsObj().IsFileExist(name))
    {
        m_strSkipGuiPath = name;
        return true;
    }

    bool result = false;
    BinaryElement* binary = nullptr;
    if (m_pSkipGuiData != nullptr && m_pSkipGuiData->GetValueType() == kValueBinary)
        binary = m_pSkipGuiData->ToBinary();
    if (binary != nullptr)
    {
        // An existing file is taken as complete: it appears only once it is
        // written whole.
        UAtomicFileReplace replace;
        if (replace.Prepare(name))
        {
            // There is no O_CREAT, so the temporary file must exist once Prepare has returned.
            // O_CLOEXEC keeps the descriptor out of programs the process starts.
            const int fd = ::open(replace.TempPath(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            bool written = fd >= 0;
            // The element is copied piece by piece, so memory use stays at one chunk however long
            // the data is.
            std::vector<unsigned char> chunk(kSkipGuiChunkSize);
            const std::uint32_t total = binary->GetLength();
            for (std::uint32_t offset = 0; written && offset < total; offset += kSkipGuiChunkSize)
            {
                std::fill(chunk.begin(), chunk.end(), 0);
                std::uint32_t count = 0;
                if (!binary->ReadChunk(chunk.data(), kSkipGuiChunkSize, count, offset))
                    break;
                std::size_t done = 0;
                while (written && done < count)
                {
                    // write may take fewer bytes than it is given, so the loop goes on from done
                    // until the chunk is written: if 1000 of 4096 bytes are taken, the next call
                    // starts at byte 1000 with 3096 left.
                    const ssize_t n = ::write(fd, chunk.data() + done, count - done);
                    if (n > 0)
                        done += static_cast<std::size_t>(n);
                    else
                        written = false;
                }
                // Stops at the last chunk before the loop adds to offset again. For a length near
                // 4 GB that addition would wrap past 32 bits to a small number, and the loop would
                // start over from the beginning. The subtraction cannot wrap, since offset is
                // below total here.
                if (total - offset <= kSkipGuiChunkSize)
                    break;
            }
            if (fd >= 0)
            {
                // fsync comes before Commit so that the bytes reach the disk before the file
                // appears under its final name. close is checked too, because some file systems
                // report a failed write only then.
                if (::fsync(fd) != 0)
                    written = false;
                if (::close(fd) != 0)
                    written = false;
            }
            result = written && replace.Commit();
        }
    }
    m_strSkipGuiPath = name;
    return result;
}
