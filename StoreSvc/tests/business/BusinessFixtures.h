#pragma once

// The DICOM files of the storage service's business tests, made in one
// generator run the first time a test asks for one. Sources are only read:
// the import never changes or deletes them.

#include "HostileJpegFrames.h"
#include "StoreSvcTestSupport.h"

#include <string>
#include <vector>

namespace business_fixtures
{
// The identity every fixture shares unless it says otherwise.
inline const std::string kPatientId = "PID-1";
inline const std::string kStudyUid = "1.2.826.0.1.3680043.10.543.7.1";
inline const std::string kSeriesUid = "1.2.826.0.1.3680043.10.543.7.1.1";
// The processing function of "rgb.dcm" (UTF-8; also a GBK text).
inline const std::string kExamMode = "B-Mode \xE6\xA8\xA1\xE5\xBC\x8F";

// A detector case: the private texts of a file and what the four detectors
// say about it. Each is made in explicit and in implicit VR
// ("<name>_explicit.dcm", "<name>_implicit.dcm").
struct DetectorCase
{
    const char* name;
    int frames;
    std::vector<std::string> privates;
    bool vave;
    bool srVave;
    bool elasto;
    bool pa;
    const char* jointText;
};

inline const std::vector<DetectorCase>& DetectorCases()
{
    static const std::vector<DetectorCase> cases = {
        {"none", 2, {}, false, false, false, false, ""},
        {"single_contrast", 1, {"8FF10060=LO:CEUS Contrast"}, false, false, false, false, ""},
        {"loop_contrast", 2, {"8FF10060=LO:CEUS Contrast"}, true, false, false, false, ""},
        {"loop_lower_contrast", 2, {"8FF10060=LO:contrast"}, false, false, false, false, ""},
        {"finegrain", 2, {"8FF10060=LO:Finegrain Contrast"}, false, true, false, false, ""},
        {"finegrain_series_contrast",
         2,
         {"8FF10060=LO:Finegrain Contrast", "00630010=LO:DETECT", "00631000=LO:Contrast study"},
         true,
         true,
         false,
         false,
         ""},
        {"series_contrast_single", 1, {"00630010=LO:DETECT", "00631000=LO:Contrast"}, false, false, false, false, ""},
        {"elasto", 1, {"8FF10060=LO:Strain Elasto"}, false, false, true, false, ""},
        {"pa_lower", 1, {"8FF10060=LO:VENDOR", "8FF16099=LO:pascan1"}, false, false, false, true, ""},
        {"pa_mixed", 1, {"8FF10060=LO:VENDOR", "8FF16099=LO:xPaScAn1y"}, false, false, false, true, ""},
        {"pa_other", 1, {"8FF10060=LO:VENDOR", "8FF16099=LO:PASCAN2"}, false, false, false, false, ""},
        {"many",
         3,
         {"8FF10060=LO:Contrast Elasto", "8FF16099=LO:PASCAN1", "8FF16054=LO:JOINT-7"},
         true,
         false,
         true,
         true,
         "JOINT-7"},
        {"single_joint", 1, {"8FF10060=LO:VENDOR", "8FF16054=LO:JOINT-1"}, false, false, false, false, ""},
    };
    return cases;
}

// A JPEG or JPEG-LS image whose frame the reader refuses (before its decoder
// gets it, or as the JPEG-LS decoder's child stops): made as "<name>.dcm" of 64 x 64 samples unless its options say
// otherwise, with a sound 64 x 64 lossless image beside it ("<name>_next.dcm")
// to be filed right after it. `kind` and `reason` begin the reader's line.
struct HostileJpegCase
{
    const char* name;
    std::vector<std::string> options;
    const char* kind;
    std::string reason;
};

inline const std::vector<HostileJpegCase>& HostileJpegCases()
{
    using hostile_jpeg::FrameHeaderSays;
    const std::vector<std::string> progressive = hostile_jpeg::ProgressiveUnderTheBaselineLabel();
    const auto with = hostile_jpeg::With;
    static const std::vector<HostileJpegCase> cases = {
        // Without the checks the toolkit's decoder builds 2 GB of
        // coefficients before it refuses the frame.
        {"jpeg_progressive_frame_larger", with(progressive, {"--jpeg-frame-size", "32768,32768"}), "JPEG",
         FrameHeaderSays(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"jpeg_separate_scans_frame_larger",
         {"--rows", "48", "--photometric", "RGB", "--compress", "jpeg-separate-scans", "--jpeg-frame-size",
          "16384,16384"},
         "JPEG", FrameHeaderSays(16384, 16384, 3, 8, 48, 64, 3, 8)},
        // Without the checks these read back whole, the rest of the image as
        // the buffer held it.
        {"jpeg_baseline_frame_smaller",
         {"--photometric", "RGB", "--compress", "jpeg-baseline", "--jpeg-frame-size", "32,32"}, "JPEG",
         FrameHeaderSays(32, 32, 3, 8, 64, 64, 3, 8)},
        {"jpeg_lossless_frame_smaller", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "32,32"}, "JPEG",
         FrameHeaderSays(32, 32, 1, 8, 64, 64, 1, 8)},
        {"jpeg_lossless_frame_larger", {"--compress", "jpeg-lossless", "--jpeg-frame-size", "32768,32768"}, "JPEG",
         FrameHeaderSays(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"jpeg_grey_stream_in_a_colour_image",
         {"--compress", "jpeg-baseline", "--override", "00280002=US:3", "--override", "00280004=CS:RGB"}, "JPEG",
         FrameHeaderSays(64, 64, 1, 8, 64, 64, 3, 8)},
        {"jpeg_ls_frame_larger", {"--compress", "jpeg-ls", "--jpeg-frame-size", "32768,32768"}, "JPEG-LS",
         FrameHeaderSays(32768, 32768, 1, 8, 64, 64, 1, 8)},
        {"jpeg_ls_frame_smaller", {"--photometric", "RGB", "--compress", "jpeg-ls", "--jpeg-frame-size", "32,32"},
         "JPEG-LS", FrameHeaderSays(32, 32, 3, 8, 64, 64, 3, 8)},
        // A sound 96 x 128 stream in an image of 32768 x 32768: without the
        // checks its thumbnail takes gigabytes and minutes.
        {"jpeg_image_larger_than_its_stream",
         {"--rows", "96", "--columns", "128", "--compress", "jpeg-baseline", "--override", "00280010=US:32768",
          "--override", "00280011=US:32768"},
         "JPEG", FrameHeaderSays(96, 128, 1, 8, 32768, 32768, 1, 8)},
        {"jpeg_image_and_frame_larger_than_their_stream",
         with(progressive, {"--jpeg-frame-size", "16384,16384", "--override", "00280010=US:16384", "--override",
                            "00280011=US:16384"}),
         "JPEG", "its frame header says rows 16384, columns 16384, more than its "},
        {"jpeg_progressive_501_scans", with(progressive, {"--jpeg-scans", "501"}), "JPEG",
         "more scans than any encoder writes (at byte "},
        {"jpeg_progressive_5000_empty_scans", with(progressive, {"--jpeg-extra-scans", "5000"}), "JPEG",
         "more scans than any encoder writes (at byte "},
        // Preset segments that stop a JPEG-LS decoder on an assertion: the
        // toolkit's bundled one on both, CharLS on the second.
        {"jpeg_ls_preset_out_of_range", hostile_jpeg::PresetOutOfRange(), "JPEG-LS",
         hostile_jpeg::kPresetOutOfRangeSays},
        {"jpeg_ls_preset_inside_the_ranges", hostile_jpeg::PresetInsideTheRanges(), "JPEG-LS",
         hostile_jpeg::kPresetInsideTheRangesSays},
    };
    return cases;
}

// An image whose first frame is cut to `percent` % of its stored bytes, as
// a transfer that lost its end leaves it: made as "<name>.dcm", of 48 x 64
// random samples, under SOP Instance UID `sop`. `kind` names the frame in
// the reader's line. RLE frames of several segments are cut inside the last
// one, so that their header still names every segment inside the frame.
struct CutFrameCase
{
    const char* name;
    std::vector<std::string> options;
    const char* percent;
    const char* kind;
    const char* sop;
};

inline const std::vector<CutFrameCase>& CutFrameCases()
{
    static const std::vector<CutFrameCase> cases = {
        {"cut_rle", {"--compress", "rle"}, "40", "RLE", "1.2.826.0.1.3680043.10.543.7.1.1.90"},
        {"cut_rle_loop", {"--frames", "3", "--photometric", "RGB", "--compress", "rle"}, "90", "RLE",
         "1.2.826.0.1.3680043.10.543.7.1.1.91"},
        {"cut_rle_16", {"--bits", "16", "--compress", "rle"}, "90", "RLE", "1.2.826.0.1.3680043.10.543.7.1.1.92"},
        {"cut_jpeg_ls", {"--compress", "jpeg-ls"}, "40", "JPEG-LS", "1.2.826.0.1.3680043.10.543.7.1.1.93"},
        {"cut_jpeg_baseline", {"--compress", "jpeg-baseline"}, "40", "JPEG", "1.2.826.0.1.3680043.10.543.7.1.1.94"},
        {"cut_jpeg_lossless", {"--compress", "jpeg-lossless"}, "40", "JPEG", "1.2.826.0.1.3680043.10.543.7.1.1.95"},
    };
    return cases;
}

// The SOP Instance UID of hostile case `index`, and of the sound image beside
// it.
inline std::string HostileJpegUid(size_t index, bool next)
{
    return "1.2.826.0.1.3680043.10.543.7.1.1." + std::to_string((next ? 70 : 40) + index);
}

inline std::vector<store_test::FixtureSpec> Specs()
{
    const std::vector<std::string> identity = {"--patient-id", kPatientId, "--study-uid", kStudyUid,
                                               "--series-uid", kSeriesUid};
    auto with = [&](std::vector<std::string> options) {
        options.insert(options.end(), identity.begin(), identity.end());
        return options;
    };
    std::vector<store_test::FixtureSpec> specs = {
        // A colour loop with two regions listed out of order and a
        // processing function outside ASCII.
        {"rgb.dcm",
         with({"--rows", "24", "--columns", "32", "--photometric", "RGB", "--frames", "3", "--frame-time", "40",
               "--charset", "ISO_IR 192", "--processing-function", kExamMode,
               "--patient-name", "Roe^Anna^Maria", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.1", "--region",
               "300,10,400,20,0.0123456789,0.02", "--region", "20,5,200,15,0.25,0.5", "--set",
               "00080090=PN:Poe^Edgar", "--set", "00081070=PN:Moe^Ann\\Doe^Jon"})},
        // Another image of the same series.
        {"rgb_second.dcm",
         with({"--rows", "24", "--columns", "32", "--photometric", "RGB", "--sop-uid",
               "1.2.826.0.1.3680043.10.543.7.1.1.2"})},
        // The same patient under another name, in a new study.
        {"new_study.dcm",
         {"--patient-id", kPatientId, "--patient-name", "Other^Name", "--study-uid", "1.2.826.0.1.3680043.10.543.7.2",
          "--series-uid", "1.2.826.0.1.3680043.10.543.7.2.1", "--rows", "24", "--columns", "32", "--photometric",
          "RGB", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.2.1.1"}},
        {"mono.dcm", with({"--rows", "16", "--columns", "20", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.3"})},
        {"jpeg_loop.dcm",
         with({"--rows", "48", "--columns", "64", "--photometric", "RGB", "--frames", "4", "--compress",
               "jpeg-baseline", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.4"})},
        {"rle_loop.dcm",
         with({"--rows", "24", "--columns", "32", "--photometric", "RGB", "--frames", "3", "--compress", "rle",
               "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.5"})},
        // An RLE frame whose segment lies past its fragment: the file loads,
        // its frame does not decode.
        {"rle_hostile.dcm",
         with({"--rows", "8", "--columns", "8", "--photometric", "RGB", "--frames", "2", "--compress", "rle",
               "--rle-header", "3,64,100,0x7FFFFFF0", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.6"})},
        // Another copy of "rgb.dcm" (its SOP Instance UID) whose RLE frame
        // does not decode: its filing fails at its thumbnail.
        {"rgb_refused_twin.dcm",
         with({"--rows", "8", "--columns", "8", "--photometric", "RGB", "--frames", "2", "--compress", "rle",
               "--rle-header", "3,64,100,0x7FFFFFF0", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.1"})},
        // JPEG frames with a TEM marker right after their JFIF segment, in
        // each JPEG syntax the reader decodes: the files load, their frames
        // are refused before DCMTK's decoder, whose search for the precision
        // would never return.
        {"jpeg_tem_lossless.dcm", with({"--rows", "8", "--columns", "8", "--compress", "jpeg-lossless", "--jpeg-insert",
                                        "FF01", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.16"})},
        {"jpeg_tem_any.dcm", with({"--rows", "8", "--columns", "8", "--compress", "jpeg-lossless", "--jpeg-insert",
                                   "FF01", "--relabel", "1.2.840.10008.1.2.4.57", "--sop-uid",
                                   "1.2.826.0.1.3680043.10.543.7.1.1.17"})},
        {"jpeg_tem_baseline.dcm", with({"--rows", "8", "--columns", "8", "--compress", "jpeg-lossless",
                                        "--jpeg-insert", "FF01", "--relabel", "1.2.840.10008.1.2.4.50", "--sop-uid",
                                        "1.2.826.0.1.3680043.10.543.7.1.1.18"})},
        {"jpeg_tem_extended.dcm", with({"--rows", "8", "--columns", "8", "--compress", "jpeg-lossless",
                                        "--jpeg-insert", "FF01", "--relabel", "1.2.840.10008.1.2.4.51", "--sop-uid",
                                        "1.2.826.0.1.3680043.10.543.7.1.1.19"})},
        // Thumbnails of every decoded kind.
        {"mono_baseline.dcm", with({"--rows", "24", "--columns", "32", "--compress", "jpeg-baseline", "--sop-uid",
                                    "1.2.826.0.1.3680043.10.543.7.1.1.10"})},
        {"lossless_mono.dcm", with({"--rows", "24", "--columns", "32", "--compress", "jpeg-lossless", "--sop-uid",
                                    "1.2.826.0.1.3680043.10.543.7.1.1.11"})},
        // More samples than the thumbnail reads at a time.
        {"lossless_mono16.dcm", with({"--rows", "72", "--columns", "96", "--bits", "16", "--compress",
                                      "jpeg-lossless", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.12"})},
        {"ls_rgb.dcm", with({"--rows", "24", "--columns", "32", "--photometric", "RGB", "--compress", "jpeg-ls",
                             "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.13"})},
        {"ybr_red_rle.dcm", with({"--rows", "24", "--columns", "32", "--photometric", "YBR_FULL", "--pattern", "red",
                                  "--compress", "rle", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.14"})},
        {"ybr422.dcm", with({"--rows", "24", "--columns", "32", "--photometric", "YBR_FULL_422", "--pattern", "red",
                             "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.15"})},
        // Colour of 16-bit samples: 12 of them stored (native, and in the
        // 12-bit JPEG process, 1.2.840.10008.1.2.4.51), and 10 (RLE). The
        // gradient stays below the top of the range, so that a thumbnail
        // stretched to it, or shifted by the allocated bits, looks nothing
        // like one of the top 8 stored bits.
        {"rgb12.dcm", with({"--rows", "64", "--columns", "64", "--photometric", "RGB", "--bits", "16",
                            "--bits-stored", "12", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.21"})},
        {"rgb12_extended.dcm",
         with({"--rows", "64", "--columns", "64", "--photometric", "RGB", "--bits", "16", "--bits-stored", "12",
               "--compress", "jpeg-extended", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.22"})},
        {"rgb10_rle.dcm", with({"--rows", "64", "--columns", "64", "--photometric", "RGB", "--bits", "16",
                                "--bits-stored", "10", "--compress", "rle", "--sop-uid",
                                "1.2.826.0.1.3680043.10.543.7.1.1.23"})},
        // JPEG 2000, which the reader does not decode.
        {"j2k.dcm", with({"--rows", "16", "--columns", "16", "--compress", "jpeg2000", "--sop-uid",
                          "1.2.826.0.1.3680043.10.543.7.1.1.24"})},
        {"report.dcm",
         with({"--rows", "16", "--columns", "16", "--photometric", "RGB", "--modality", "SR", "--sop-uid",
               "1.2.826.0.1.3680043.10.543.7.1.1.7"})},
        // A Basic Text SR: no pixel data and no image attributes.
        {"text_report.dcm", with({"--sr-text", "Liver normal", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.8"})},
        // Objects of a peer that reuses UIDs: a report carrying the SOP
        // Instance UID of "rgb.dcm", in its series and in another, and an
        // image carrying that of "text_report.dcm".
        {"report_of_rgb_uid.dcm",
         with({"--sr-text", "Spleen normal", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.1"})},
        {"report_of_rgb_uid_elsewhere.dcm",
         {"--patient-id", kPatientId, "--study-uid", kStudyUid, "--series-uid", "1.2.826.0.1.3680043.10.543.7.1.2",
          "--sr-text", "Spleen normal", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.1"}},
        {"image_of_report_uid.dcm",
         with({"--rows", "16", "--columns", "16", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.8"})},
        // Without meta information, which would name the SOP Instance UID too.
        {"no_sop.dcm", with({"--sop-uid", "none", "--no-meta"})},
        {"not_dicom.txt", {"This is no DICOM file.\n"}},
        // Identities that would leave the exam folders if they named paths.
        {"hostile_ids.dcm",
         {"--patient-id", "../../../../pid/..", "--patient-name", "../../x/..^..", "--study-uid", "../../../study",
          "--series-uid", "../series/..", "--sop-uid", "1.2.826.0.1.3680043.10.543.9.1"}},
        {"hostile_ids_rooted.dcm",
         {"--patient-id", "/hostile/pid", "--patient-name", "a/b^/c", "--study-uid", "/hostile/study",
          "--series-uid", "..", "--sop-uid", "1.2.826.0.1.3680043.10.543.9.2"}},
        {"hostile_sop.dcm", with({"--override", "00080018=UI:../../../../hostile"})},
        // The longest UID the standard allows: its stored name is longer.
        {"sop_longest.dcm", with({"--sop-uid", "1." + std::string(62, '7')})},
    };
    // SOP Instance UIDs that must not name a folder or a file.
    const std::vector<std::pair<std::string, std::string>> hostile = {
        {"sop_empty.dcm", ""},
        {"sop_dot.dcm", "."},
        {"sop_dotdot.dcm", ".."},
        {"sop_long.dcm", "1." + std::string(63, '7')},
        {"sop_slash.dcm", "1.2/3"},
        {"sop_up.dcm", "../../../escape"},
        {"sop_control.dcm", "1.2\x01"},
        {"sop_delete.dcm", "1.2\x7F"},
    };
    for (const auto& [name, uid] : hostile)
        specs.push_back({name, with({"--override", "00080018=UI:" + uid})});
    // A patterned image whose samples a later thumbnail must never show.
    specs.push_back({"patterned_lossless.dcm",
                     with({"--rows", "64", "--columns", "64", "--pattern", "random", "--seed", "7", "--compress",
                           "jpeg-lossless", "--sop-uid", "1.2.826.0.1.3680043.10.543.7.1.1.20"})});
    const std::vector<HostileJpegCase>& jpeg = HostileJpegCases();
    for (size_t i = 0; i < jpeg.size(); ++i)
    {
        std::vector<std::string> options = {"--rows", "64", "--columns", "64", "--pattern", "random",
                                            "--sop-uid", HostileJpegUid(i, false)};
        options.insert(options.end(), jpeg[i].options.begin(), jpeg[i].options.end());
        specs.push_back({std::string(jpeg[i].name) + ".dcm", with(options)});
        specs.push_back({std::string(jpeg[i].name) + "_next.dcm",
                         with({"--rows", "64", "--columns", "64", "--pattern", "random", "--compress", "jpeg-lossless",
                               "--sop-uid", HostileJpegUid(i, true)})});
    }
    for (const CutFrameCase& c : CutFrameCases())
    {
        std::vector<std::string> options = {"--rows", "48", "--columns", "64", "--pattern", "random",
                                            "--frame-cut", c.percent, "--sop-uid", c.sop};
        options.insert(options.end(), c.options.begin(), c.options.end());
        specs.push_back({std::string(c.name) + ".dcm", with(options)});
    }
    for (const DetectorCase& c : DetectorCases())
    {
        for (const char* syntax : {"explicit", "implicit"})
        {
            std::vector<std::string> options = {"--transfer-syntax", syntax, "--frames", std::to_string(c.frames),
                                                "--photometric", "RGB"};
            for (const std::string& text : c.privates)
            {
                options.push_back("--private");
                options.push_back(text);
            }
            specs.push_back({std::string(c.name) + "_" + syntax + ".dcm", options});
        }
    }
    return specs;
}

// The folder of the fixtures, made on first use.
inline const store_test::FixtureFolder& Folder()
{
    static const store_test::FixtureFolder folder(Specs());
    return folder;
}

inline std::string Path(const std::string& name)
{
    EXPECT_TRUE(Folder().Made()) << "the fixture generator failed";
    return Folder() / name;
}
} // namespace business_fixtures
