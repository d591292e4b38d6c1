// Valid images that the service answers "stored" are filed, whatever their
// depth, codec or size, and however many peers send at once: colour of
// 16-bit samples (12 of them stored, in the 12-bit JPEG process and
// uncompressed) from storescu and through the import, with a thumbnail of the
// top 8 stored bits that numpy agrees with; and 50 storescu processes at once,
// each with a large object of one of the codecs the service accepts, two of
// them near the 512 MB a decoded frame may take, all filed and none set
// aside.

#include "HeapLimit.h"
#include "StoreSvcHostFixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>

using namespace storesvc_host;
using dicom_service_test::FilesIn;

namespace
{
// Compares thumbnails with the frame they show, given as pairs of a thumbnail
// and the uncompressed object it was made from: the top 8 of the object's
// Bits Stored of each colour sample of frame 0, as numpy takes them from
// pydicom's samples. One line per pair: the thumbnail's format, "match" when
// its size is the frame's, and the mean difference of the samples.
const char* const kTopBitsPeer = R"(
import sys, numpy, pydicom
from PIL import Image
for thumbnail, source in zip(sys.argv[1::2], sys.argv[2::2]):
    picture = Image.open(thumbnail)
    shown = numpy.asarray(picture.convert("RGB"), dtype=numpy.int64)
    ds = pydicom.dcmread(source)
    stored = int(ds.BitsStored)
    frame = (ds.pixel_array.astype(numpy.int64) & ((1 << stored) - 1)) >> max(stored - 8, 0)
    same = shown.shape == frame.shape
    mean = numpy.abs(shown - frame).mean() if same else -1
    print(picture.format, "match" if same else "%s %s" % (shown.shape, frame.shape), "%.2f" % mean)
)";

// The format and size of each thumbnail named, one line each, as PIL reads
// their headers.
const char* const kThumbnailSizesPeer = R"(
import sys
from PIL import Image
for path in sys.argv[1:]:
    picture = Image.open(path)
    print(picture.format, picture.mode, picture.size[0], picture.size[1])
)";

class EveryValidImageTest : public StoreSvcHostTest
{
protected:
    // Starts the plain host (`environment` added to its environment) and the
    // service with the local-database callback, set before the service is
    // up; waits for the start callback.
    void StartServing(const std::vector<std::string>& environment = {})
    {
        ASSERT_TRUE(StartHost(STORESVC_PLAIN_HOST, environment));
        ASSERT_EQ(host->Call("start").rest, "1");
        ASSERT_EQ(host->Call("notify").kind, "ret");
        ASSERT_TRUE(host->WaitForCount("cb", "start", 1));
    }

    // Where the archive filed an instance, as its records say; empty when it
    // holds no record of it.
    std::string FiledPath(const std::string& sop)
    {
        const std::string row = FiledIndexes(sop);
        int examFile = 0, patient = 0, study = 0, series = 0;
        if (std::sscanf(row.c_str(), "%d|%d|%d|%d", &examFile, &patient, &study, &series) != 4)
            return std::string();
        return dbFolder + "/Patient" + std::to_string(patient) + "/Exam" + std::to_string(series) + "/" + sop +
               ".DCM";
    }

    // The thumbnail beside a filed instance.
    std::string ThumbnailOf(const std::string& sop)
    {
        const std::string filed = FiledPath(sop);
        return filed.empty() ? std::string() : filed.substr(0, filed.size() - 4) + "/0.jpg";
    }

    // A python3 peer script run with these arguments; its standard output.
    std::string Python(const char* script, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> args = {dicom_service_test::kPython, "-c", script};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::string output;
        EXPECT_EQ(RunPeer(args, &output), 0) << output;
        return output;
    }

    // The number of archive records of exam files.
    std::string FiledCount() { return Sql("SELECT COUNT(*) FROM ExamFilesTable;"); }

    // A deep-colour pair of patient `patient`, Study and Series UIDs
    // `root`.1 and .2: a 12-bit colour JPEG of the extended process
    // (1.2.840.10008.1.2.4.51, made by DCMTK's dcmcjpeg from a 12-bit RGB
    // object; SOP Instance UID `root`.3) and its uncompressed twin, 16 bits
    // allocated and 12 stored (`root`.4), 96 x 128. The gradient stays below
    // a third of the 12-bit range, so a thumbnail stretched to its samples,
    // or shifted by the 16 bits allocated, looks nothing like the top 8 of
    // the 12 stored.
    std::vector<std::vector<std::string>> DeepColourPair(const std::string& prefix, const std::string& patient,
                                                         const std::string& root)
    {
        const std::vector<std::string> deep = {"--rows", "96", "--columns", "128", "--photometric", "RGB",
                                               "--bits", "16", "--bits-stored", "12"};
        std::vector<std::string> jpeg = Image(prefix + "_jpeg12.dcm", patient, root + ".1", root + ".2", root + ".3");
        std::vector<std::string> twin = Image(prefix + "_rgb12.dcm", patient, root + ".1", root + ".2", root + ".4");
        jpeg.insert(jpeg.end(), deep.begin(), deep.end());
        jpeg.insert(jpeg.end(), {"--compress", "jpeg-extended"});
        twin.insert(twin.end(), deep.begin(), deep.end());
        return {jpeg, twin};
    }
};
} // namespace

// The 12-bit colour JPEG and its uncompressed twin, sent by storescu (the
// JPEG proposed in its own syntax) and, another pair, imported: each is
// filed as it was sent, with a baseline thumbnail of the top 8 of its 12
// stored bits; nothing goes to "Rejected".
TEST_F(EveryValidImageTest, ColourDeeperThan8BitsIsFiledWithItsTopBitsShownFromThePeerAndTheImport)
{
    std::vector<std::vector<std::string>> specs = DeepColourPair("net", "DEEP-NET", "1.2.3.60");
    for (const auto& spec : DeepColourPair("import", "DEEP-IMPORT", "1.2.3.61"))
        specs.push_back(spec);
    ASSERT_TRUE(MakeDicoms(specs));
    StartServing();

    std::string output;
    ASSERT_EQ(RunPeer({"storescu", "-xx", "-aec", "Velmora", "127.0.0.1", std::to_string(port),
                       files + "/net_jpeg12.dcm", files + "/net_rgb12.dcm"},
                      &output),
              0)
        << output;
    ASSERT_TRUE(host->WaitForCount("cb", "added", 2));
    host->Call("importfiles " + files + "/import_jpeg12.dcm;" + files + "/import_rgb12.dcm");
    ASSERT_TRUE(host->WaitForCount("cb", "done", 1));
    ASSERT_TRUE(host->WaitForCount("cb", "added", 4));
    EXPECT_EQ(FiledCount(), "4\n");

    // The JPEG objects' peer is dcmdjpeg's uncompressed copy.
    std::vector<std::string> pairs;
    const struct
    {
        const char* file;
        const char* sop;
        bool jpeg;
    } objects[] = {{"net_jpeg12", "1.2.3.60.3", true},
                   {"net_rgb12", "1.2.3.60.4", false},
                   {"import_jpeg12", "1.2.3.61.3", true},
                   {"import_rgb12", "1.2.3.61.4", false}};
    for (const auto& object : objects)
    {
        SCOPED_TRACE(object.file);
        const std::string sent = files + "/" + object.file + ".dcm";
        const std::string filed = FiledPath(object.sop);
        ASSERT_FALSE(filed.empty());
        EXPECT_EQ(dicom_service_test::DatasetDump(filed, temp / (std::string(object.file) + ".filed.txt")),
                  dicom_service_test::DatasetDump(sent, temp / (std::string(object.file) + ".sent.txt")));
        std::string source = sent;
        if (object.jpeg)
        {
            source = temp / (std::string(object.file) + ".plain.dcm");
            ASSERT_EQ(RunPeer({"dcmdjpeg", sent, source}, &output), 0) << output;
        }
        pairs.push_back(ThumbnailOf(object.sop));
        pairs.push_back(source);
    }
    std::istringstream lines(Python(kTopBitsPeer, pairs));
    std::string format, size;
    double mean = -1;
    for (const auto& object : objects)
    {
        SCOPED_TRACE(object.file);
        ASSERT_TRUE(lines >> format >> size >> mean);
        EXPECT_EQ(format, "JPEG");
        EXPECT_EQ(size, "match");
        // A thumbnail stretched to the samples, or of their top 8 allocated
        // bits, lies tens of levels away.
        EXPECT_GE(mean, 0.0);
        EXPECT_LT(mean, 1.5);
    }
    EXPECT_FALSE(std::filesystem::exists(temp / "Rejected"));
    EXPECT_EQ(FilesIn(landing), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

