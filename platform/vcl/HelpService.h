#pragma once
// The help viewer's service, WinHelp: finds and loads the help file at first
// use and keeps the one help window of the run.
// Tests can catch the requests, or the viewer's own boxes, before they reach
// the screen.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class HelpViewer;

// Opens the help file at its contents (HELP_CONTENTS) or at a context number
// (HELP_CONTEXT), or closes the help window (HELP_QUIT). False when the file
// or the command is not usable.
bool WinHelp(HWND hwnd, const std::string& helpFile, UINT command, std::uintptr_t data);

struct HelpRequest {
    std::string helpFile;
    UINT command = 0;
    std::uintptr_t data = 0;
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// While a sink is installed, WinHelp hands every request to it, returns true
// and opens nothing. An empty sink puts the viewer back.
using HelpRequestSink = std::function<void(const HelpRequest&)>;
void InstallHelpSink(HelpRequestSink sink);

// The viewer tells the reader about a missing file or topic in a box of its
// own, titled "Ostrel Help". A sink installed here receives the box's title and
// text instead; an empty sink brings the real box back.
using HelpNoticeSink = std::function<void(const std::string& title, const std::string& text)>;
void InstallHelpNoticeSink(HelpNoticeSink sink);

// The help window while one is open (shown or closed by the reader), else null.
HelpViewer* CurrentHelpViewer();

// A bare file name is looked for in the current directory, then in the
// directory of the executable.
std::optional<std::filesystem::path> LocateHelpFile(const std::string& name,
                                                    const std::filesystem::path& currentDir,
                                                    const std::filesystem::path& exeDir);
