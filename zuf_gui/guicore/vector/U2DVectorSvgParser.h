#pragma once

#include "U2DVectorAffine.h"
#include "USvgParser.h"
#include "ZufGuiExport.h"

#include <cstddef>
#include <string>

class U2DVectorScene;
class UXmlNode;
class UXmlNameNodeMap;

// Reads the small SVG subset the skin's pictures use into the paths of a
// scene: svg, g, path, rect, line, polyline, polygon and ellipse; fill,
// stroke and stroke-width (also in style); matrix and translate transforms.
//
// An element whose path data, style value or points pair lacks a number the
// text needs is reported and read no further; the document goes on.
class ZUF_GUI_EXPORT U2DVectorSvgParser : public USvgParser
{
public:
    static constexpr const char* PathCommands = "MmZzLlHhVvCcSsQqTtAaFfPp";
    static constexpr const char* NumberStart = "0123456789+-.eE";
    static constexpr const char* PathNumberEnd = " ,\t\n\rMmZzLlHhVvCcSsQqTtAaFfPp";
    static constexpr const char* PointsNumberEnd = "+-MmZzLlHhVvCcSsQqTtAaFfPp ,\t\n\r";
    static constexpr const char* StyleValueStart = "0123456789+-.eEaAbBcCdDfF";
    static constexpr const char* StyleValueEnd = " ,;\t\n\r";

    explicit U2DVectorSvgParser(U2DVectorScene* scene);

    bool ParseDocument(UXmlDocument* document) override;

    // "#AARRGGBB" or "#RRGGBB" (alpha 0) as one hexadecimal number; 0 when
    // there is none.
    static uint32_t ParseColor(const std::string& text);
    // Up to `most` numbers between "(" and ")"; the rest of `out` is 0.
    // Answers how many were read.
    static int ParseNumberList(const std::string& text, float* out, int most);

    const U2DVectorAffine& GroupTransform() const { return m_GroupTransform; }

private:
    void ReadSvgChildren(UXmlNode* svg);
    void ReadGroupChildren(UXmlNode* group);
    void ReadGroupTransform(UXmlNode* group);
    // False when the element's reading must end (a missing number).
    bool ReadAttributes(UXmlNode* element);
    // The same from the texts of style, fill, stroke, stroke-width and
    // transform, in that order.
    bool ReadAttributeTexts(const std::string* texts);
    bool ReadStyle(const std::string& style);
    bool ReadPathData(const std::string& data);
    void ReadPath(UXmlNode* path, UXmlNode* styled);
    void ReadPoly(UXmlNode* element, bool close);
    void ReadRect(UXmlNode* element);
    void ReadLine(UXmlNode* element);
    void ReadEllipse(UXmlNode* element);

    U2DVectorAffine m_GroupTransform;
    U2DVectorScene* m_pScene; // not owned
};
