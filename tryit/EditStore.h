#pragma once
// The learner's edit of each example, kept across runs of Ostrel: one file a
// example under the user's data directory, each written whole or not at all.
// Where that directory cannot be written, edits are kept until Ostrel ends.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

class EditStore {
  public:
    explicit EditStore(std::filesystem::path directory);

    // $XDG_DATA_HOME/ostrel/edits, or ~/.local/share/ostrel/edits.
    static std::filesystem::path DefaultDirectory();
    // The key of an example: the same text gives the same key in every run.
    static std::string KeyOf(const std::string& exampleCode);

    std::optional<std::string> Load(const std::string& key) const;
    // False when the edit could not be written to disk (it is kept in memory).
    bool Save(const std::string& key, const std::string& code);
    // The breakpoints set in an example, kept beside its edit.
    std::set<int> LoadBreakpoints(const std::string& key) const;
    bool SaveBreakpoints(const std::string& key, const std::set<int>& lines);
    // The example is back as the lesson has it: no edit and no breakpoints.
    void Forget(const std::string& key);

    const std::filesystem::path& Directory() const { return directory_; }

  private:
    std::filesystem::path FileOf(const std::string& name) const;
    std::optional<std::string> Read(const std::string& name) const;
    bool Write(const std::string& name, const std::string& text);

    std::filesystem::path directory_;
    std::map<std::string, std::string> unsaved_;
};
