#include "app/Startup.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Threads.h"
#include "tryit/TryIt.h"

#include <filesystem>
#include <string>

namespace {

// A program file named alone on the command line, as a file manager opens a
// .bas file; anything else there, Qt's own options too, is ignored.
std::string ProgramFileArgument(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0')
        return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(argv[1], error);
    return error ? std::string(argv[1]) : absolute.lexically_normal().string();
}

} // namespace

int main(int argc, char** argv) {
    TApplication application;
    StartUp();
    // The file opens once the index is on the screen, in front of it.
    if (const std::string path = ProgramFileArgument(argc, argv); !path.empty())
        QueueOnMainThread([path] { OpenTryItFile(path); });
    Application->Run();
    return 0;
}
