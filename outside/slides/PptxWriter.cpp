/*
 * Builds the parts of a presentation package in memory and then zips them into one file.
 * BuildParts turns the deck into a list of part names and bytes, from the content types through
 * presentation, master, theme and layouts to the pictures and slides. Parts refer to each other
 * through relationship ids, which come from positions in a Relationship list, so a part's XML and
 * its .rels part must be built from the same list in the same order. PptxWriter::Write gives
 * libzip pointers into the finished list, so the list has to outlive the archive.
 */
#include "PptxWriter.h"

#include "SlideDeck.h"

#include <zip.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Goes on the root element of the presentation, master, layout and slide parts, because the
// fragments placed beneath use the prefixes a, r and p without declaring them.
constexpr const char* kNs = "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                            "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kRelType = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// A stem that ends in a dot; each use completes it, for example with "slide+xml".
constexpr const char* kContentType = "application/vnd.openxmlformats-officedocument.presentationml.";
// The slide size, 10 x 7.5 inches.
constexpr long long kSlideCx = 9144000;
constexpr long long kSlideCy = 6858000;
// Master and layout ids share one number range and must differ from each other. The master takes
// this value and layout i takes it plus i, so the first layout gets 2147483649. The value is 2^31,
// one more than a 32-bit int can hold.
constexpr long long kFirstMasterId = 2147483648LL;

// Makes text fit for a double-quoted XML attribute: a&b becomes a&amp;b. Bytes of multi-byte UTF-8
// characters pass through unchanged; without the cast to unsigned char they would be negative
// where char is signed, and would be dropped as control characters.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // Control characters have no place in XML 1.0 text.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t')
                out += c;
        }
    }
    return out;
}

// The part after the last slash: "a/b/c.png" gives "c.png", a path without a slash comes back
// whole, and one ending in a slash gives an empty string.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link from one part to another. The target is relative to the folder of the part that owns the
// link, hence the "../" in links from slides, layouts and the master.
struct Relationship
{
    std::string type;
    std::string target;
};

// Ids are the 1-based positions in the list: the first entry is rId1. Callers rely on this when
// they write r:id or r:embed, so inserting an entry in front of others shifts the ids after it.
// Types and targets are written unescaped and must hold no XML special characters.
std::string Relationships(const std::vector<Relationship>& rels)
{
    std::string xml = std::string(kXmlHead) + "<Relationships xmlns=\"" + kRelNs + "\">";
    for (size_t i = 0; i < rels.size(); ++i)
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + rels[i].type + "\" Target=\"" +
               rels[i].target + "\"/>";
    return xml + "</Relationships>";
}

// An empty shape tree, optionally with shapes.
std::string ShapeTree(const std::string& shapes)
{
    return "<p:cSld><p:spTree><p:nvGrpSpPr><p:cNvPr id=\"1\" name=\"\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
           "<p:grpSpPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/><a:chOff x=\"0\" y=\"0\"/>"
           "<a:chExt cx=\"0\" cy=\"0\"/></a:xfrm></p:grpSpPr>" +
           shapes + "</p:spTree></p:cSld>";
}

// The colour scheme needs its twelve entries in schema order. The first two, dk1 and lt1, are
// system colours written out in the text below; the other ten come from the table, whose order
// therefore matters.
std::string Theme()
{
    std::string colours;
    const std::pair<const char*, const char*> scheme[] = {
        {"dk2", "44546A"},     {"lt2", "E7E6E6"},     {"accent1", "4472C4"}, {"accent2", "ED7D31"},
        {"accent3", "A5A5A5"}, {"accent4", "FFC000"}, {"accent5", "5B9BD5"}, {"accent6", "70AD47"},
        {"hlink", "0563C1"},   {"folHlink", "954F72"}};
    for (const auto& [name, rgb] : scheme)
        colours += std::string("<a:") + name + "><a:srgbClr val=\"" + rgb + "\"/></a:" + name + ">";
    // phClr stands for the colour that the shape using the style supplies. Each list of the format
    // scheme must have at least three entries, so the same fill, line and effect are repeated
    // three times.
    const std::string fill = "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>";
    const std::string line = "<a:ln w=\"6350\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>";
    const std::string effect = "<a:effectStyle><a:effectLst/></a:effectStyle>";
    return std::string(kXmlHead) +
           "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office Theme\">"
           "<a:themeElements><a:clrScheme name=\"Office\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/>"
           "</a:dk1><a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>" +
           colours +
           "</a:clrScheme><a:fontScheme name=\"Office\"><a:majorFont><a:latin typeface=\"Calibri Light\"/>"
           "<a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont><a:minorFont><a:latin typeface=\"Calibri\"/>"
           "<a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont></a:fontScheme>"
           "<a:fmtScheme name=\"Office\"><a:fillStyleLst>" +
           fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>" + line + line + line +
           "</a:lnStyleLst><a:effectStyleLst>" + effect + effect + effect + "</a:effectStyleLst><a:bgFillStyleLst>" +
           fill + fill + fill + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

// The relId must be the position of the picture's image link in the slide's relationships. The
// shapeId must be unique on the slide and start at 2, because ShapeTree gives id 1 to the root
// group; shape 2 is then named "Picture 1".
std::string Picture(const SlidePicture& picture, int shapeId, int relId)
{
    // Position is in points but size is in pixels, so the factors differ: a left of 72 gives 72 x
    // 12700 = 914400 EMU, and a width of 96 gives 96 x 9525 = 914400, one inch in both cases.
    const long long x = picture.left * PptxWriter::kEmuPerPoint;
    const long long y = picture.top * PptxWriter::kEmuPerPoint;
    const long long cx = picture.Width() * PptxWriter::kEmuPerPixel;
    const long long cy = picture.Height() * PptxWriter::kEmuPerPixel;
    return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(shapeId) + "\" name=\"Picture " +
           std::to_string(shapeId - 1) + "\" descr=\"" + Escaped(BaseName(picture.Path())) +
           "\"/><p:cNvPicPr><a:picLocks noChangeAspect=\"1\"/></p:cNvPicPr><p:nvPr/></p:nvPicPr>"
           "<p:blipFill><a:blip r:embed=\"rId" +
           std::to_string(relId) +
           "\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr><a:xfrm><a:off x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></p:spPr></p:pic>";
}

// The parts of the package by name, in the order they are written.
using Parts = std::vector<std::pair<std::string, std::string>>;

// Part names are numbered from 1 without gaps and without repeats. The content types, the
// relationships and the parts themselves each derive the names anew, so a change of naming has to
// be made in all of these places.
Parts BuildParts(const SlideDeck& deck)
{
    Parts parts;
    const std::vector<int>& layouts = deck.Layouts();
    const auto& slides = deck.Slides();
    // Layout number -> its part's index (1-based), in master order.
    std::map<int, size_t> layoutPart;
    for (size_t i = 0; i < layouts.size(); ++i)
        layoutPart[layouts[i]] = i + 1;

    // Extensions cover the .rels parts and the images; an image of another extension would have no
    // content type. The XML parts share the extension xml, so each needs an Override with its own
    // type.
    std::string types = std::string(kXmlHead) +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                        "relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                        "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
                        "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"" +
                        kContentType + "presentation.main+xml\"/><Override PartName=\"/ppt/slideMasters/"
                                       "slideMaster1.xml\" ContentType=\"" +
                        kContentType +
                        "slideMaster+xml\"/><Override PartName=\"/ppt/theme/theme1.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>";
    for (size_t i = 1; i <= layouts.size(); ++i)
        types += "<Override PartName=\"/ppt/slideLayouts/slideLayout" + std::to_string(i) + ".xml\" ContentType=\"" +
                 kContentType + "slideLayout+xml\"/>";
    for (size_t i = 1; i <= slides.size(); ++i)
        types += "<Override PartName=\"/ppt/slides/slide" + std::to_string(i) + ".xml\" ContentType=\"" +
                 kContentType + "slide+xml\"/>";
    parts.emplace_back("[Content_Types].xml", types + "</Types>");
    parts.emplace_back("_rels/.rels",
                       Relationships({{std::string(kRelType) + "officeDocument", "ppt/presentation.xml"}}));

    std::vector<Relationship> presentationRels = {{std::string(kRelType) + "slideMaster",
                                                   "slideMasters/slideMaster1.xml"},
                                                  {std::string(kRelType) + "theme", "theme/theme1.xml"}};
    std::string slideIds;
    // The master and theme hold rId1 and rId2, so slides start at rId3. The link is added before
    // the id is written, which makes the list's size the new link's id. Slide ids may not be below
    // 256, so the first slide gets 255 + 1.
    for (size_t i = 1; i <= slides.size(); ++i)
    {
        presentationRels.push_back({std::string(kRelType) + "slide", "slides/slide" + std::to_string(i) + ".xml"});
        slideIds += "<p:sldId id=\"" + std::to_string(255 + i) + "\" r:id=\"rId" +
                    std::to_string(presentationRels.size()) + "\"/>";
    }
    // The slide list is left out for a deck without slides. The notes size is the slide size with
    // its sides swapped, giving an upright page.
    parts.emplace_back("ppt/presentation.xml",
                       std::string(kXmlHead) + "<p:presentation " + kNs +
                           "><p:sldMasterIdLst><p:sldMasterId id=\"" + std::to_string(kFirstMasterId) +
                           "\" r:id=\"rId1\"/></p:sldMasterIdLst>" +
                           (slideIds.empty() ? "" : "<p:sldIdLst>" + slideIds + "</p:sldIdLst>") +
                           "<p:sldSz cx=\"" + std::to_string(kSlideCx) + "\" cy=\"" + std::to_string(kSlideCy) +
                           "\" type=\"screen4x3\"/><p:notesSz cx=\"" + std::to_string(kSlideCy) + "\" cy=\"" +
                           std::to_string(kSlideCx) + "\"/></p:presentation>");
    parts.emplace_back("ppt/_rels/presentation.xml.rels", Relationships(presentationRels));

    std::vector<Relationship> masterRels;
    std::string layoutIds;
    // Layout links come first so that layout i is rId i; the theme is added after the loop to keep
    // that true.
    for (size_t i = 1; i <= layouts.size(); ++i)
    {
        masterRels.push_back({std::string(kRelType) + "slideLayout",
                              "../slideLayouts/slideLayout" + std::to_string(i) + ".xml"});
        layoutIds += "<p:sldLayoutId id=\"" + std::to_string(kFirstMasterId + static_cast<long long>(i)) +
                     "\" r:id=\"rId" + std::to_string(i) + "\"/>";
    }
    masterRels.push_back({std::string(kRelType) + "theme", "../theme/theme1.xml"});
    parts.emplace_back("ppt/slideMasters/slideMaster1.xml",
                       std::string(kXmlHead) + "<p:sldMaster " + kNs + ">" + ShapeTree("") +
                           "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\" accent1=\"accent1\" "
                           "accent2=\"accent2\" accent3=\"accent3\" accent4=\"accent4\" accent5=\"accent5\" "
                           "accent6=\"accent6\" hlink=\"hlink\" folHlink=\"folHlink\"/><p:sldLayoutIdLst>" +
                           layoutIds + "</p:sldLayoutIdLst></p:sldMaster>");
    parts.emplace_back("ppt/slideMasters/_rels/slideMaster1.xml.rels", Relationships(masterRels));
    parts.emplace_back("ppt/theme/theme1.xml", Theme());
    for (size_t i = 1; i <= layouts.size(); ++i)
    {
        const std::string name = i == 1 ? "Blank" : "Custom Layout";
        // The name attribute is inserted at offset 7, just after "<p:cSld" and before its closing
        // bracket. A change to the start of ShapeTree's text would break this.
        parts.emplace_back("ppt/slideLayouts/slideLayout" + std::to_string(i) + ".xml",
                           std::string(kXmlHead) + "<p:sldLayout " + kNs + " preserve=\"1\" userDrawn=\"1\">" +
                               ShapeTree("").insert(7, " name=\"" + name + "\"") +
                               "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sldLayout>");
        parts.emplace_back("ppt/slideLayouts/_rels/slideLayout" + std::to_string(i) + ".xml.rels",
                           Relationships({{std::string(kRelType) + "slideMaster", "../slideMasters/slideMaster1.xml"}}));
    }

    // Counts on across slides, since all images share the folder ppt/media. A picture placed twice
    // is stored twice, under two names.
    int media = 0;
    for (size_t i = 1; i <= slides.size(); ++i)
    {
        const SlideContent& slide = *slides[i - 1];
        // The layout link is always rId1 of a slide, so its pictures start at rId2. A layout
        // number that the deck does not list falls back to the first layout.
        std::vector<Relationship> rels = {{std::string(kRelType) + "slideLayout",
                                           "../slideLayouts/slideLayout" +
                                               std::to_string(layoutPart.count(slide.layout) != 0
                                                                  ? layoutPart[slide.layout]
                                                                  : 1) +
                                               ".xml"}};
        std::string shapes;
        for (const SlidePicture& picture : slide.pictures)
        {
            const std::string name = "image" + std::to_string(++media) + "." + picture.Kind();
            parts.emplace_back("ppt/media/" + name, picture.Bytes());
            rels.push_back({std::string(kRelType) + "image", "../media/" + name});
            // With the image link just added, the list's size is its relationship id. It also
            // serves as the shape id: the first picture gets 2 for both, clear of the root group's
            // 1.
            shapes += Picture(picture, static_cast<int>(rels.size()), static_cast<int>(rels.size()));
        }
        parts.emplace_back("ppt/slides/slide" + std::to_string(i) + ".xml",
                           std::string(kXmlHead) + "<p:sld " + kNs + ">" + ShapeTree(shapes) +
                               "<p:clrMapOvr><a:masterClrMapping/></p:clrMapOvr></p:sld>");
        parts.emplace_back("ppt/slides/_rels/slide" + std::to_string(i) + ".xml.rels", Relationships(rels));
    }
    return parts;
}
} // namespace

// Everything is built before the archive is opened, and each failure after that discards the
// archive, so nothing is put in place of an earlier file.
bool PptxWriter::Write(const SlideDeck& deck, const std::string& path)
{
    const Parts parts = BuildParts(deck);
    int error = 0;
    // libzip writes the archive to a temporary file beside the path and
    // renames it into place on zip_close.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    for (const auto& [name, bytes] : parts)
    {
        // The last argument 0 means libzip neither copies nor frees the bytes. It reads them only
        // in zip_close, so parts must stay alive and unchanged until then. The explicit size keeps
        // zero bytes in image data.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr)
        {
            zip_discard(archive);
            return false;
        }
        // On success the archive owns the source; on failure it is still ours, so it is freed here
        // before the archive is discarded.
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
        {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    // The actual writing happens here, so a full disk or an unwritable folder shows up only now. A
    // failed zip_close leaves the archive open, and zip_discard then releases it.
    if (zip_close(archive) != 0)
    {
        zip_discard(archive);
        return false;
    }
    return true;
}
