#pragma once

// One fuzz input for the area-tree page walker: the bytes are an IF file.
// Whatever they hold, parsing and walking every page with the dummy painter
// ends, and the page-count reader of the PDF printer, given the same bytes
// as the information tool's output, answers a count between 0 and its
// bound. Shared by the fuzz program and the test that replays its inputs.

#include "GuiFuzzInput.h"
#include "UIfDummyPainter.h"
#include "UIfPageDrawDelegate.h"
#include "UPdfPrint.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace if_page_fuzz
{
inline void Require(bool ok, const char* what)
{
    gui_fuzz::Require(ok, "area-tree walker", what);
}

inline void CheckOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int count = UPdfPrint::ParsePageCount(text);
    Require(count >= 0 && count <= 100000, "page count within its bound");

    UXMLParser parser;
    if (!parser.ParseString(text.c_str()) || parser.GetDocument() == nullptr)
        return;
    UXmlNode* root = parser.GetDocument()->GetRootNode();
    if (root == nullptr)
        return;
    UIfDummyPainter painter;
    for (const int dpi : {96, 600})
    {
        UIfPageDrawDelegate walker;
        walker.SetPainter(&painter);
        walker.SetBaseResolution(dpi == 96 ? 0 : 96);
        walker.SetDrawResolution(dpi);
        UXmlNodeList* sequences = root->GetChildNodes();
        for (uint64_t i = 0; i < sequences->GetCount(); ++i)
        {
            UXmlNode* sequence = sequences->GetNode(static_cast<int32_t>(i));
            UXmlNodeList* pages = sequence->GetChildNodes();
            for (uint64_t k = 0; k < pages->GetCount(); ++k)
                walker.OnPage(pages->GetNode(static_cast<int32_t>(k)));
            sequence->ReleaseChildNodes(pages);
        }
        root->ReleaseChildNodes(sequences);
    }
}
} // namespace if_page_fuzz
