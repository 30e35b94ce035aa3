#pragma once
// Catches the help requests made while it lives, so that a window test can
// check which help F1 or a Help command asked for without opening the help
// window.

#include "platform/vcl/HelpService.h"

#include <vector>

class RecordingHelpSink {
  public:
    RecordingHelpSink() {
        InstallHelpSink([this](const HelpRequest& request) { requests_.push_back(request); });
    }
    ~RecordingHelpSink() { InstallHelpSink({}); }
    RecordingHelpSink(const RecordingHelpSink&) = delete;
    RecordingHelpSink& operator=(const RecordingHelpSink&) = delete;

    const std::vector<HelpRequest>& Requests() const { return requests_; }

  private:
    std::vector<HelpRequest> requests_;
};
