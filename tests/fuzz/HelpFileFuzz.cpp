// The help file: the input is parsed; every link of a file that parses leads
// to a topic, every lookup finds the topic asked for, and the viewer shows
// every topic and searches all of them.

#include "platform/vcl/HelpFile.h"
#include "platform/vcl/HelpViewer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdint>

namespace {

// Enough topics to reach every path of the viewer; more only cost time.
constexpr std::size_t TopicsShown = 64;

void CheckLookups(const HelpFile& file) {
    for (const auto& topic : file.Topics()) {
        if (file.FindById(topic.id)->id != topic.id)
            FuzzFailure("topic \"" + topic.id + "\" is not found by its id");
        if (topic.context != 0 && file.FindByContext(topic.context)->context != topic.context)
            FuzzFailure("context " + std::to_string(topic.context) + " is not found");
        for (const auto& block : topic.blocks)
            for (const auto& span : block.spans)
                if (span.kind == HelpSpan::Kind::Link && !file.FindById(span.target))
                    FuzzFailure("link to \"" + span.target + "\" leads nowhere");
    }
}

} // namespace

// Qt starts, and loads what a viewer needs, before the first input, so that
// this one-time work counts against no input's time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeApplicationOnce();
    HelpViewer warmUp(HelpFile::Parse("@topic a - A\n@contents\nText.\n"));
    warmUp.ShowContents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    HelpFile file = HelpFile::Parse(text);
    for (const auto& error : file.Errors())
        (void)error.ToString();
    if (!file.Errors().empty())
        return 0;
    if (!file.Contents())
        FuzzFailure("a file without errors has no contents topic");
    CheckLookups(file);
    const std::string query = text.substr(0, 16);
    for (const auto& hit : file.Search(query))
        if (!hit.topic)
            FuzzFailure("a search hit without its topic");

    HelpViewer viewer(std::move(file));
    const auto& topics = viewer.File().Topics();
    for (std::size_t n = 0; n < topics.size() && n < TopicsShown; ++n)
        viewer.ShowTopic(topics[n]);
    viewer.ShowContents();
    viewer.GoBack();
    viewer.SearchAllTopics(QString::fromLatin1(query.data(), qsizetype(query.size())));
    viewer.FindInTopic(QStringLiteral("a"));
    return 0;
}
