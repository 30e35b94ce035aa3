#pragma once
// A temporary file that no other user can reach: it lives in a directory made
// afresh for it (mode 0700), so two runs never share one, and a name planted
// in advance cannot be in its way.

#include <string>

class PrivateTempFile {
  public:
    // Makes the directory, under $XDG_RUNTIME_DIR when that is an absolute
    // path to a directory of this user that no one else may enter, else under
    // $TMPDIR or /tmp. The file itself is left to the caller to create.
    // Raises EFCreateError "Cannot create file %s" when the directory cannot
    // be made.
    explicit PrivateTempFile(const std::string& name);
    // Removes the file, if it was made, and the directory.
    ~PrivateTempFile();
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;

    const std::string& Path() const { return path_; }

  private:
    std::string directory_;
    std::string path_;
};
