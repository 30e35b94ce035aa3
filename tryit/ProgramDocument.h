#pragma once
// What the Try-it window's editor holds: a lesson's example, the learner's
// own program that is not a file yet (both kept in the edit store as they are
// typed), or a program file, which is kept only when the learner saves it.

#include <optional>
#include <string>

class ProgramDocument {
  public:
    enum class Kind { Example, Unsaved, File };

    // What File > New puts in the editor.
    static const std::string NewProgramText;

    static ProgramDocument ForExample(std::string exampleCode);
    static ProgramDocument Unsaved();
    static ProgramDocument ForFile(std::string path, std::string savedText);

    Kind kind() const { return kind_; }
    // The lesson's code, for an example; empty otherwise.
    const std::string& example() const { return example_; }
    // The key of its edit in the edit store; empty for a file.
    std::string storeKey() const;
    const std::string& path() const { return path_; }
    // The file's name for the window's caption ("guess.bas"); empty when it
    // is no file.
    std::string fileName() const;

    // True when replacing the editor's text would lose work: a file changed
    // since it was saved, or an own program with more in it than a new one.
    bool needsSaving(const std::string& editorText) const;
    // True for a file whose text differs from what was saved.
    bool changedSince(const std::string& editorText) const;
    // The text is now the file at path.
    void savedAs(std::string path, std::string text);

  private:
    Kind kind_ = Kind::Unsaved;
    std::string example_;
    std::string path_;
    std::string savedText_;
};

// A program file's bytes as the editor takes them: line feeds only, no
// byte-order mark, and Latin-1 read as such when the bytes are no UTF-8.
// No value for a file that is no text (it holds a zero byte).
std::optional<std::string> ProgramTextFromFile(const std::string& bytes);
// The editor's text as it is saved: ending with a line feed.
std::string ProgramTextForFile(const std::string& editorText);
