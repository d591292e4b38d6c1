// Valid images that the service answers "stored" are filed, whatever their
// depth, codec or size, and however many peers send at once: colour of
// 16-bit samples (12 of them stored, in the 12-bit JPEG process and
// uncompressed) from storescu and through the import, with a thumbnail of the
// top 8 stored bits that numpy agrees with; and 50 storescu processes at once,
// each with a large object of one of the codecs the service accepts, one of
// them near the 512 MB a decoded frame may take, all filed and none set
// aside.

#include "HeapLimit.h"
#include "StoreSvcHostFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>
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
# Only the headers are read: the largest thumbnails are no bomb.
Image.MAX_IMAGE_PIXELS = None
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
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}

namespace
{
// A bound on filing the fifty objects that no correct run comes near.
constexpr auto kBatchMustBeFiled = std::chrono::seconds(600);

// A kind of object the service accepts: make_dicom.py's options for its
// image and codec, and storescu's proposal of its transfer syntax (none: the
// uncompressed syntaxes storescu proposes unless told otherwise).
struct SentKind
{
    const char* name;
    std::vector<std::string> options;
    const char* proposal;
    // Bytes of a decoded pixel.
    int pixelBytes;
};

// Every codec the service accepts at negotiation and files: native in three
// encodings, deflated, RLE, JPEG baseline, the 12-bit extended process,
// lossless (first-order prediction) and JPEG-LS lossless and near-lossless;
// grey and colour of 8 and 16 bits.
const std::vector<SentKind>& SentKinds()
{
    static const std::vector<SentKind> kinds = {
        {"explicit", {"--photometric", "RGB"}, nullptr, 3},
        {"implicit", {"--transfer-syntax", "implicit"}, nullptr, 1},
        {"big_endian", {"--bits", "16", "--transfer-syntax", "big"}, nullptr, 2},
        {"deflated", {"--photometric", "RGB", "--transfer-syntax", "deflate"}, "-xd", 3},
        {"rle", {"--photometric", "RGB", "--compress", "rle"}, "-xr", 3},
        {"baseline", {"--photometric", "RGB", "--compress", "jpeg-baseline"}, "-xy", 3},
        {"extended", {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12", "--compress", "jpeg-extended"},
         "-xx", 6},
        {"lossless", {"--bits", "16", "--compress", "jpeg-lossless"}, "-xs", 2},
        {"jpeg_ls", {"--photometric", "RGB", "--compress", "jpeg-ls"}, "-xt", 3},
        {"jpeg_ls_near", {"--compress", "jpeg-ls-near"}, "-xu", 1},
        {"deep_colour", {"--photometric", "RGB", "--bits", "16", "--bits-stored", "12"}, nullptr, 6},
    };
    return kinds;
}

// One object of the fifty: its kind, rows and columns.
struct SentObject
{
    const SentKind* kind;
    int rows;
    int columns;
};

// 49 objects of 2 to 24 MB decoded, every kind at four or five of those
// sizes (4:3 images of at most 4 million pixels, the thumbnail's work), and
// one single frame near the 512 MB a decoded frame may take: 16-bit RGB of
// 9458 x 9458 (536,722,584 bytes), uncompressed, the fewest pixels for its
// size and the cheapest to make. 336 MB in all besides it.
std::vector<SentObject> FiftyObjects()
{
    const std::vector<SentKind>& kinds = SentKinds();
    const double megabytes[] = {2, 3, 4, 6, 8, 12, 16, 24};
    std::vector<SentObject> objects;
    for (std::size_t i = 0; i < 49; ++i)
    {
        const SentKind& kind = kinds[i % kinds.size()];
        const double pixels = std::min(megabytes[(i * 5) % 8] * 1e6 / kind.pixelBytes, 4e6);
        const int rows = static_cast<int>(std::sqrt(pixels * 3 / 4));
        objects.push_back({&kind, rows, rows * 4 / 3});
    }
    objects.push_back({&kinds.back(), 9458, 9458});
    return objects;
}
} // namespace

// Fifty storescu processes at once, each sending one valid large object of
// one of the codecs the service accepts, one of them near the decoded bound.
// Every one is answered stored and filed, with a thumbnail of its image's
// size; nothing is set aside and nothing waits in the landing folder. The
// service takes up to 64 associations at once here (20 unless configured)
// and waits up to a minute for a busy peer; the host's heap stays under
// 1.5 GB all the while, about three of the largest frames, so no
// association holds its object in memory.
TEST_F(EveryValidImageTest, FiftyParallelSendersOfLargeObjectsOfEveryCodecAreAllFiled)
{
    const std::vector<SentObject> objects = FiftyObjects();
    std::vector<std::vector<std::string>> specs;
    const auto sop = [](std::size_t i) { return "1.2.3.70." + std::to_string(i + 1) + ".3"; };
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        const std::string root = "1.2.3.70." + std::to_string(i + 1);
        std::vector<std::string> spec = Image("sent" + std::to_string(i) + ".dcm", "MANY-" + std::to_string(i % 7),
                                              root + ".1", root + ".2", sop(i));
        spec.insert(spec.end(), {"--rows", std::to_string(objects[i].rows), "--columns",
                                 std::to_string(objects[i].columns)});
        spec.insert(spec.end(), objects[i].kind->options.begin(), objects[i].kind->options.end());
        specs.push_back(spec);
    }
    ASSERT_TRUE(MakeDicoms(specs));
    WriteDicomIni({{"MaxAssociations", "64"}, {"Timeout", "60"}});
    StartServing({std::string(heap_limit::kEnvironmentVariable) + "=1536"});

    // Each sender gives up by itself if the service stops answering.
    std::vector<std::unique_ptr<dicom_service_test::PeerProcess>> senders;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        std::vector<std::string> args = {"storescu", "-to", "120", "-ta", "120", "-td", "120"};
        if (objects[i].kind->proposal != nullptr)
            args.push_back(objects[i].kind->proposal);
        args.insert(args.end(), {"-aec", "Velmora", "127.0.0.1", std::to_string(port),
                                 files + "/sent" + std::to_string(i) + ".dcm"});
        senders.push_back(std::make_unique<dicom_service_test::PeerProcess>(
            args, temp / ("sender" + std::to_string(i) + ".txt")));
    }
    for (std::size_t i = 0; i < senders.size(); ++i)
        EXPECT_EQ(senders[i]->Wait(), 0) << objects[i].kind->name << " " << objects[i].rows << " x "
                                         << objects[i].columns << "\n"
                                         << senders[i]->Output();

    // Objects received together are filed, and announced, together. The
    // filing thread runs below the receiving ones, and on a busy machine
    // below everything else: about 20 s of its processor time here (mostly
    // the thumbnails, in the sanitised build) may take minutes then.
    const bool allAdded = host->WaitForCount("cb", "added", objects.size(), kBatchMustBeFiled);
    const std::string rejected = temp / "Rejected";
    std::string setAside;
    for (const std::string& path : FilesIn(rejected))
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".txt") == 0)
            setAside += dicom_service_test::ReadFile(path);
    ASSERT_TRUE(allAdded) << "set aside:\n" << setAside;
    EXPECT_EQ(setAside, "");
    EXPECT_FALSE(std::filesystem::exists(rejected));
    EXPECT_EQ(FiledCount(), std::to_string(objects.size()) + "\n");

    std::vector<std::string> thumbnails;
    std::string expected;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        thumbnails.push_back(ThumbnailOf(sop(i)));
        EXPECT_FALSE(thumbnails.back().empty()) << sop(i);
        expected += "JPEG RGB " + std::to_string(objects[i].columns) + " " + std::to_string(objects[i].rows) + "\n";
    }
    EXPECT_EQ(Python(kThumbnailSizesPeer, thumbnails), expected);
    EXPECT_EQ(Waiting(), std::vector<std::string>{});
    EXPECT_EQ(host->Call("stop").rest, "1");
}
