/*
 * Checks when the XML platform behind the parser and writer starts and ends. Parsers start it on
 * demand, a request to end it waits while documents or their makers are alive, and a later parser
 * brings it back. Repeated start and end calls and eight threads starting at once must work too.
 */
#include "UXMLInital.h"
#include "UXMLParser.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

TEST(XmlRuntime, WorksWithoutExplicitStart)
{
    UXMLParser parser;
    ASSERT_TRUE(parser.ParseString("<a/>"));
    EXPECT_EQ(parser.GetDocument()->GetRootNode()->GetNodeName(), "a");
}

TEST(XmlRuntime, TerminateWaitsForLivingDocuments)
{
    UXMLInital::Initialize();
    // Allocated by hand, so that the test chooses the order in which the holders go.
    auto* parser = new UXMLParser;
    ASSERT_TRUE(parser->ParseString("<a><b c=\"d\"/></a>"));
    UXmlElement* root = parser->GetDocument()->GetRootNode();
    auto* writer = new UXMLWriter;
    UXmlDocument* made = writer->CreateDocument();

    // Asked while documents live: put off until the last holder is gone.
    UXMLInital::Terminate();
    EXPECT_EQ(root->GetChildNodes()->GetNode(0)->GetAttribute("c"), "d");
    ASSERT_TRUE(parser->ParseString("<again/>"));
    EXPECT_EQ(parser->GetDocument()->GetRootNode()->GetNodeName(), "again");
    ASSERT_TRUE(made->AppendChild(made->CreateElement("x")));
    // The parser goes first, while the writer and its document must still be able to produce a
    // file.
    delete parser;
    xmltest::TempDir dir;
    EXPECT_TRUE(writer->Write(made, dir.File("x.xml").c_str()));
    delete made;
    delete writer;

    // Started again on demand.
    UXMLParser later;
    ASSERT_TRUE(later.ParseString("<later/>"));
    EXPECT_EQ(later.GetDocument()->GetRootNode()->GetNodeName(), "later");
}

TEST(XmlRuntime, RepeatedStartAndEnd)
{
    for (int i = 0; i < 3; ++i)
    {
        UXMLInital::Initialize();
        UXMLInital::Initialize();
        {
            UXMLParser parser;
            ASSERT_TRUE(parser.ParseString("<a/>"));
        }
        UXMLInital::Terminate();
        UXMLInital::Terminate();
    }
    UXMLParser parser;
    EXPECT_TRUE(parser.ParseString("<a/>"));
}

TEST(XmlRuntime, ThreadsStartParsersTogether)
{
    // Each thread has its own parser and writer; the platform is started
    // once, whichever thread comes first.
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::atomic<int> good{0};
    xmltest::TempDir dir;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        // t is captured by value because the loop changes it. The rest is captured by reference
        // and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            ++ready;
            // Holds each thread until all eight have arrived, so their first parsers are made at
            // nearly the same moment.
            while (ready.load() < kThreads)
                std::this_thread::yield();
            for (int i = 0; i < 20; ++i)
            {
                UXMLParser parser;
                // i stays below 100, so no two threads share a number: thread 7 ends at 719. A
                // mix-up between parsers would show as a wrong value.
                const std::string text = "<t n=\"" + std::to_string(t * 100 + i) + "\"/>";
                if (!parser.ParseString(text.c_str()))
                    return;
                if (parser.GetDocument()->GetRootNode()->GetAttribute("n") != std::to_string(t * 100 + i))
                    return;
                UXMLWriter writer;
                UXmlDocument* doc = writer.CreateDocument();
                doc->AppendChild(doc->CreateElement("w"));
                const bool ok = writer.Write(doc, dir.File("t" + std::to_string(t) + ".xml").c_str());
                // Freed before the result is looked at, so the early return leaks nothing, and
                // before the writer leaves its scope.
                delete doc;
                if (!ok)
                    return;
            }
            // Reached only after all 20 rounds went well. A thread that returned early is missing
            // from the final count.
            ++good;
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(good.load(), kThreads);
}
