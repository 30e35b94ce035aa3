#pragma once
// Catches the help requests made while it lives, so that a window test can
// check which help F1 or a Help command asked for without opening the help
// window.

#include "platform/vcl/HelpService.h"

#include <vector>

class RecordedHelpRequests {
  public:
    RecordedHelpRequests() {
        InstallHelpSink([this](const HelpRequest& request) { requests_.push_back(request); });
    }
    ~RecordedHelpRequests() { InstallHelpSink({}); }
    RecordedHelpRequests(const RecordedHelpRequests&) = delete;
    RecordedHelpRequests& operator=(const RecordedHelpRequests&) = delete;

    const std::vector<HelpRequest>& Requests() const { return requests_; }

  private:
    std::vector<HelpRequest> requests_;
};
