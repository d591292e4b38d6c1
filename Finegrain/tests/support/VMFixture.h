/*
 * Builds a deterministic image memory pair for tests. A test adjusts the public fields, then calls
 * Write, which takes its byte counts from ImageBytes and SrBytes and its contents from BPixels,
 * SrPixels and SrResult. The scalar elements and the three large blocks go into one subtree, the
 * blocks by way of the opened raw file. VMElementNames lists the element names, so that a test can
 * leave them out one by one.
 */
#pragma once

// Writes an image memory pair ("FinegrainVelmoraVM.txt" / ".bin") through the
// data tree, as the scanner's exam carries it: small frames with patterned
// pixels, every element present unless the test leaves one out or changes
// its value.

#include "UDataTree.h"
#include "UFile.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct VMFixture {
    std::int32_t beginFrame = 2;
    std::int32_t endFrame = 5;
    // 0.25 and 0.75 are exact binary fractions, so a decimal text can hold them without rounding.
    float contrast = 0.25f;
    float opacity = 0.75f;
    // Not computed from beginFrame and endFrame: a test that changes the range sets this too if
    // the two should agree.
    std::uint32_t frames = 3;
    std::int32_t width = 8;
    std::int32_t height = 6;
    std::int32_t srWidth = 4;
    std::int32_t srHeight = 3;
    // Four different values, so that a reader mixing up two edges gets a visibly wrong number.
    std::int16_t top = 2, bottom = 4, left = 3, right = 6;
    bool isQA = true;
    float sampGap = 0.125f;
    float zoomAfterDSC = 1.5f;
    // Byte sizes; 0 means "exactly what the frames need".
    std::uint32_t imageBufferSize = 0;
    // Sizes both the super-resolution pixels and the float results, as each takes four bytes per
    // point.
    std::uint32_t srResultSize = 0;
    // Matched by exact name; a misspelt entry has no effect.
    std::set<std::string> omit;
    // Frames given by the test (a synthetic exam's); empty means patterned.
    std::vector<std::uint32_t> bFrames, srFrames;
    std::vector<float> analysisPlanes;

    std::uint32_t ImageBytes() const
    {
        // With the defaults 3 * (8 * 6) * 4 = 576 bytes. As 0 selects this product, an empty
        // buffer needs frames or a dimension of 0.
        return imageBufferSize != 0 ? imageBufferSize : frames * std::uint32_t(width * height) * 4u;
    }
    std::uint32_t SrBytes() const
    {
        return srResultSize != 0 ? srResultSize : frames * std::uint32_t(srWidth * srHeight) * 4u;
    }
    // B pixels are all non-zero; about a third of the super-resolution
    // pixels are zero, so the overlay both keeps and replaces.
    std::vector<std::uint32_t> BPixels() const
    {
        if (!bFrames.empty())
            return bFrames;
        // Rounded up to whole pixels, so an odd size stays covered: 10 bytes give 3 pixels, 12
        // bytes.
        std::vector<std::uint32_t> v((ImageBytes() + 3) / 4);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = 0xFF000000u | std::uint32_t(i * 2654435761u % 0xFFFFFFu) | 1u;
        return v;
    }
    std::vector<std::uint32_t> SrPixels() const
    {
        if (!srFrames.empty())
            return srFrames;
        std::vector<std::uint32_t> v((SrBytes() + 3) / 4);
        // The test is true exactly when i is a multiple of 3: i = 0 and 3 give zero, i = 1 gives
        // 10 % 3 = 1 and a pixel with its top bit set.
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = (i * 7 + 3) % 3 == 0 ? 0u : 0x80000000u | std::uint32_t(i * 40503u);
        return v;
    }
    std::vector<float> SrResult() const
    {
        if (!analysisPlanes.empty())
            return analysisPlanes;
        std::vector<float> v((SrBytes() + 3) / 4);
        // Runs from -3.0 through 0 at i = 6 to 14.5 at i = 35 with the defaults, so negative, zero
        // and positive results all occur.
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = 0.5f * float(i) - 3.0f;
        return v;
    }

    // Writes the pair into `folder`; false when a file cannot be written.
    bool Write(const std::string& folder) const
    {
        UFile raw;
        if (!raw.Open((folder + "/FinegrainVelmoraVM.bin").c_str(), 0x302))
            return false;
        UDataTree tree("FinegrainVelmoraVM", folder.c_str());
        // Omitting the subtree's name still writes the elements, but under "Other".
        UDataTree* sub = omit.count("FinegrainVMInfo") ? tree.AddSubTree("Other") : tree.AddSubTree("FinegrainVMInfo");
        const auto keep = [&](const char* name) { return omit.count(name) == 0; };
        bool ok = true;
        // &= does not short-circuit, so a failed element leaves the later ones still added while
        // ok remains false.
        if (keep("Version")) ok &= sub->AddElement("Version", "2.5");
        if (keep("FinegrainBeginFrameNo")) ok &= sub->AddElement("FinegrainBeginFrameNo", beginFrame);
        if (keep("FinegrainEndFrameNo")) ok &= sub->AddElement("FinegrainEndFrameNo", endFrame);
        if (keep("Contrast")) ok &= sub->AddElement("Contrast", contrast);
        if (keep("Opacity")) ok &= sub->AddElement("Opacity", opacity);
        if (keep("nTotalImageFrames")) ok &= sub->AddElement("nTotalImageFrames", frames);
        if (keep("ImageWidth")) ok &= sub->AddElement("ImageWidth", width);
        if (keep("ImageHeight")) ok &= sub->AddElement("ImageHeight", height);
        if (keep("ImageBufferSize")) ok &= sub->AddElement("ImageBufferSize", ImageBytes());
        if (keep("SRCDSCWidth")) ok &= sub->AddElement("SRCDSCWidth", srWidth);
        if (keep("SRCDSCHeight")) ok &= sub->AddElement("SRCDSCHeight", srHeight);
        if (keep("SRCDSCResultSize")) ok &= sub->AddElement("SRCDSCResultSize", SrBytes());
        const std::vector<std::uint32_t> b = BPixels(), sr = SrPixels();
        const std::vector<float> result = SrResult();
        // The length comes from ImageBytes, not from the vector, so frames given by the test must
        // match the dimensions or the set size.
        if (keep("BDisplayData")) ok &= sub->AddLargeRawDataElement("BDisplayData", b.data(), ImageBytes(), &raw);
        if (keep("SRCDisplayData")) ok &= sub->AddLargeRawDataElement("SRCDisplayData", sr.data(), SrBytes(), &raw);
        if (keep("SRCDSCResult")) ok &= sub->AddLargeRawDataElement("SRCDSCResult", result.data(), SrBytes(), &raw);
        if (keep("bIsQA")) ok &= sub->AddElement("bIsQA", isQA);
        if (keep("SampPointGap")) ok &= sub->AddElement("SampPointGap", sampGap);
        if (keep("ZoomScaleAfterDSC")) ok &= sub->AddElement("ZoomScaleAfterDSC", zoomAfterDSC);
        if (keep("ValidTopPos")) ok &= sub->AddElement("ValidTopPos", top);
        if (keep("ValidBottomPos")) ok &= sub->AddElement("ValidBottomPos", bottom);
        if (keep("ValidLeftPos")) ok &= sub->AddElement("ValidLeftPos", left);
        if (keep("ValidRightPos")) ok &= sub->AddElement("ValidRightPos", right);
        ok &= raw.Close();
        // The text is saved last, and only if each earlier step succeeded.
        return ok && tree.SaveToFile((folder + "/FinegrainVelmoraVM.txt").c_str());
    }
};

// Same names as in Write, to be kept in step with it; "FinegrainVMInfo" is a subtree and not
// listed.
inline const std::vector<std::string>& VMElementNames()
{
    static const std::vector<std::string> names = {
        "Version", "FinegrainBeginFrameNo", "FinegrainEndFrameNo", "Contrast", "Opacity", "nTotalImageFrames",
        "ImageWidth", "ImageHeight", "ImageBufferSize", "SRCDSCWidth", "SRCDSCHeight", "SRCDSCResultSize",
        "BDisplayData", "SRCDisplayData", "SRCDSCResult", "bIsQA", "SampPointGap", "ZoomScaleAfterDSC",
        "ValidTopPos", "ValidBottomPos", "ValidLeftPos", "ValidRightPos"};
    return names;
}
