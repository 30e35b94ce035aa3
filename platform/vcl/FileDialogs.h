#pragma once
// The boxes that ask for a file to open or a name to save under. They go
// through one service, which tests replace with a scripted one.

#include <optional>
#include <string>

struct FileDialogRequest {
    std::string title;
    // The folder the box starts in, and the name it suggests when saving.
    std::string directory;
    std::string suggestedName;
    // The files listed, as "BASIC programs (*.bas)".
    std::string filter;
    // Added to a name typed without one when saving ("bas").
    std::string defaultSuffix;
};

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // The chosen path, or nothing when the box is cancelled. Saving over a
    // file that exists has been confirmed.
    virtual std::optional<std::string> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogRequest& request) = 0;
};

// Installs a file dialog service; nullptr puts the real one back. Returns
// the one installed before (null when that was the real one).
FileDialogService* InstallFileDialogService(FileDialogService* service);
FileDialogService& CurrentFileDialogService();
