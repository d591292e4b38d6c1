// Saving and reading an application XML file of 100 controllers with 30
// result rows each, against the parser library building the same file's
// DOM, serialising it and writing it the same way (whole, synced, renamed).
// Goal: ours takes at most 1.5 times the peer's time (ratio >= 0.667).

#include "PairedBench.h"
#include "SqliteFileTestSupport.h"
#include "UAppXMLFileHandler.h"
#include "UAtomicFileReplace.h"
#include "UGroupParaNode.h"
#include "USingleParaNode.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <string>

namespace
{
// Walks nested groups recursively and counts the single nodes only, so an empty group adds 0. Any
// node that is not single is cast to a group without a further check.
int64_t CountLeaves(const UGroupParaNode& group)
{
    int64_t n = 0;
    for (const UNode* p : group.GetNodeList())
        n += p->IsSingleNode() ? 1 : CountLeaves(*static_cast<const UGroupParaNode*>(p));
    return n;
}

// Builds the tree both sides work on. It holds 1 version leaf and, for each of 100 controllers, 2
// leaves plus 30 rows of 5: 1 + 100 * (2 + 150) = 15201 leaves.
UGroupParaNode MakeResultTree()
{
    UGroupParaNode root("ImgApplication");
    auto* p_measure = new UGroupParaNode("Measure");
    p_measure->AddNode(new USingleParaNode("Measurement_Version", int32_t{5}));
    auto* p_controllers = new UGroupParaNode("Measurement_Controller_Group");
    for (int c = 0; c < 100; ++c)
    {
        auto* p_controller = new UGroupParaNode(("Measurement_Single_Controller" + std::to_string(c)).c_str());
        p_controller->AddNode(new USingleParaNode("Measurement_Meas_Id", int32_t{160100 + c}));
        p_controller->AddNode(new USingleParaNode("Measurement_Guid", "3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
        auto* p_rows = new UGroupParaNode("Measurement_Result_Group");
        for (int r = 0; r < 30; ++r)
        {
            auto* p_row = new UGroupParaNode(("Measurement_Result_Row" + std::to_string(r)).c_str());
            p_row->AddNode(new USingleParaNode("Measurement_Id_Str", ("1601" + std::to_string(r) + "_0").c_str()));
            // The name carries a two-byte UTF-8 letter and the characters <, & and >, so writing
            // it as XML text involves escaping and not just copying.
            p_row->AddNode(new USingleParaNode("Measurement_Name", "Dist \xc3\xa9 <a&b>"));
            p_row->AddNode(new USingleParaNode("Measurement_Unit", int32_t{3001}));
            p_row->AddNode(new USingleParaNode("Measurement_Value", 12.5f + static_cast<float>(r)));
            // The last byte is the row number, so the binary values differ between the rows of a
            // controller.
            const unsigned char bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                             static_cast<unsigned char>(r)};
            p_row->AddNode(new USingleParaNode("Measurement_Data", bytes, 16));
            p_rows->AddNode(p_row);
        }
        p_controller->AddNode(p_rows);
        p_controllers->AddNode(p_controller);
    }
    p_measure->AddNode(p_controllers);
    root.AddNode(p_measure);
    return root;
}

void BM_AppXmlSaveAndRead(benchmark::State& state)
{
    // Xerces must be initialised before any of its objects exist. The inner block destroys the
    // parser before Terminate runs, as its destructor still needs the library.
    xercesc::XMLPlatformUtils::Initialize();
    {
        TempFolder folder;
        const std::string ours_path = folder.File("ours.SRCER");
        const std::string peer_in = folder.File("peer_in.SRCER");
        const std::string peer_out = folder.File("peer_out.SRCER");
        const UGroupParaNode tree = MakeResultTree();
        UAppXMLFileHandler handler;
        // The peer's input is written once by our handler, outside both measured bodies, so the
        // peer parses our file format.
        handler.Save(peer_in.c_str(), tree);

        xercesc::XercesDOMParser parser;
        // Validation, external DTDs and default entity resolution are off, so the peer's time goes
        // into parsing the file itself.
        parser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        xercesc::DOMImplementation* p_impl = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");

        // The goal is the peer's time over ours: 15 ms against 10 ms gives 0.667, which just meets
        // it.
        paired_bench::Compare(
            state, "ours",
            [&] {
                UAppXMLFileHandler h;
                // Each failing step returns its own negative number, which cannot be mistaken for
                // a leaf count.
                if (!h.Save(ours_path.c_str(), tree))
                    return int64_t{-1};
                UGroupParaNode back;
                if (!h.Read(ours_path.c_str(), back))
                    return int64_t{-2};
                return CountLeaves(back);
            },
            "xerces_dom",
            [&] {
                parser.parse(peer_in.c_str());
                xercesc::DOMDocument* p_doc = parser.getDocument();
                if (p_doc == nullptr)
                    return int64_t{-3};
                // The count is taken while the document is alive; resetDocumentPool below frees
                // it.
                const int64_t n_leaves = static_cast<int64_t>(p_doc->getElementsByTagName(u"leaf")->getLength());
                xercesc::DOMLSSerializer* p_writer = p_impl->createLSSerializer();
                xercesc::DOMLSOutput* p_out = p_impl->createLSOutput();
                xercesc::MemBufFormatTarget target;
                p_out->setByteStream(&target);
                p_writer->write(p_doc, p_out);
                // The length is passed explicitly, and the text is copied out because the buffer
                // belongs to the target.
                const std::string text(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
                p_out->release();
                p_writer->release();
                // The parser keeps earlier documents until its pool is reset; without this, memory
                // would grow by one DOM with every run.
                parser.resetDocumentPool();
                if (!UAtomicFileReplace::Replace(peer_out.c_str(), text, UAtomicFileReplace::kOwnerOnly))
                    return int64_t{-4};
                return n_leaves;
            },
            1.0 / 1.5);
    }
    xercesc::XMLPlatformUtils::Terminate();
}
BENCHMARK(BM_AppXmlSaveAndRead)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
