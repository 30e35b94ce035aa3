/*
 * Turns the exercise file into an ExerciseBook. A Reader reads the lines once, holding the
 * exercise being read and the block its indented lines continue. Each left-edge line closes that
 * block before it starts a field, an exercise or a case. Mistakes never stop the read; they become
 * problems with their file lines. An exercise is checked and stored, with its changed lines turned
 * into wrong programs, when the next one starts or the input ends.
 */
#include "course/Exercises.h"

#include "basic/Host.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace course {

namespace {

// Code lines under solution: and wrong: are indented by this many blanks, which are removed from
// each line.
constexpr std::size_t CodeIndent = 4;

bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// A value written between quote marks keeps its blanks; "" is empty.
std::string Unquoted(const std::string& text) {
    // Both ends must be quote marks, so a lone quote mark is kept as it is.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// A box's text writes its line breaks as \n, as ostrel-basic shows them.
std::string WithLineBreaks(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n becomes a break; any other backslash is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool IsName(const std::string& name) {
    // At least one character, each a small ASCII letter, a digit or -: ask-age passes, while Ask
    // and ask age do not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// Reads the file line by line. A line at the left edge names a field or
// starts an exercise or a case; the indented lines after it belong to it.
class Reader {
  public:
    // Every line read is counted, skipped ones too, so problems name real file lines; a trailing
    // carriage return is dropped so CRLF files read like LF ones.
    ExerciseBook Read(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            ReadLine(line);
        }
        // No later left-edge line will close the last block and exercise, so they are closed here.
        EndBlock();
        EndExercise();
        // An exercise's own problems are reported at its first line only when it ends, after those
        // of later lines; the stable sort restores file order and keeps problems of one line in
        // the order found.
        std::stable_sort(book_.problems.begin(), book_.problems.end(),
                         [](const ExerciseProblem& a, const ExerciseProblem& b) { return a.line < b.line; });
        return std::move(book_);
    }

  private:
    enum class Block { None, Text, Code, Steps };

    void Report(int line, const std::string& message) { book_.problems.push_back({line, message}); }

    void ReadLine(const std::string& line) {
        if (line.empty()) {
            if (block_ == Block::Code)
                code_.push_back("");
            return;
        }
        if (line[0] == ' ') {
            ReadIndented(line);
            return;
        }
        // Comments are skipped before EndBlock, so one may sit inside a block without ending it;
        // an indented # line is no comment.
        if (line[0] == '#')
            return;
        EndBlock();
        ReadField(line);
    }

    void ReadIndented(const std::string& line) {
        switch (block_) {
        case Block::Text:
            *text_ += (text_->empty() ? "" : " ") + Trimmed(line);
            return;
        case Block::Code:
            // A line indented by fewer than four blanks is reported yet kept, stripped of the
            // blanks it has.
            if (line.find_first_not_of(' ') < CodeIndent)
                Report(lineNumber_, "code lines are indented by four blanks");
            code_.push_back(line.substr(std::min(CodeIndent, line.find_first_not_of(' '))));
            return;
        case Block::Steps:
            ReadStep(Trimmed(line));
            return;
        case Block::None:
            // The exercise line opens no block, so an indented line right after it is reported
            // here.
            Report(lineNumber_, "an indented line that belongs to no field");
            return;
        }
    }

    void ReadField(const std::string& line) {
        if (StartsWith(line, "exercise ")) {
            EndExercise();
            exercise_ = Exercise{};
            exercise_.line = lineNumber_;
            exercise_.name = Trimmed(line.substr(9));
            open_ = true;
            if (!IsName(exercise_.name))
                Report(lineNumber_, "an exercise's name is small letters, digits and -, not \"" + exercise_.name +
                                        "\"");
            return;
        }
        if (!open_) {
            Report(lineNumber_, "\"" + line + "\" before the first exercise");
            return;
        }
        for (auto [field, target] : {std::pair{"lesson:", &exercise_.lesson}, {"title:", &exercise_.title},
                                     {"task:", &exercise_.task}, {"hint:", &exercise_.hint}}) {
            if (StartsWith(line, field)) {
                // seen_ also catches a repeat whose first value was empty; the repeat is reported
                // and still replaces the value.
                if (!target->empty() || seen_.count(field))
                    Report(lineNumber_, std::string("a second ") + field);
                seen_.insert(field);
                *target = Trimmed(line.substr(std::string(field).size()));
                text_ = target;
                block_ = Block::Text;
                return;
            }
        }
        if (line == "solution:") {
            if (seen_.count("solution:"))
                Report(lineNumber_, "a second solution:");
            seen_.insert("solution:");
            OpenCode(&exercise_.solution);
            return;
        }
        if (line == "wrong:") {
            // The new entry is filled by EndBlock, which writes to the last wrong program when the
            // code target is null.
            exercise_.wrongs.emplace_back();
            OpenCode(nullptr);
            return;
        }
        if (StartsWith(line, "wrong ")) {
            ReadChangedLine(line);
            return;
        }
        if (line == "case" || StartsWith(line, "case ")) {
            exercise_.cases.push_back(Case{Trimmed(line.substr(4)), {}, lineNumber_});
            if (exercise_.cases.back().label.empty())
                Report(lineNumber_, "a case needs a label, such as \"case 49\"");
            block_ = Block::Steps;
            return;
        }
        Report(lineNumber_, "\"" + line + "\" is no field of an exercise");
    }

    // "wrong 5: text": the solution with its line 5 replaced by the text.
    void ReadChangedLine(const std::string& line) {
        const auto colon = line.find(':');
        // The number lies between wrong with its blank and the colon; at most four digits keep
        // stoi within int.
        const std::string number = colon == std::string::npos ? "" : Trimmed(line.substr(6, colon - 6));
        if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos) {
            Report(lineNumber_, "write a changed line as \"wrong N: the line\"");
            return;
        }
        std::string text = line.substr(colon + 1);
        // wrong 5: Print x gives Print x; any further blanks stay, so the line can keep its
        // indent.
        if (!text.empty() && text[0] == ' ')
            text.erase(0, 1);
        // Changed lines are applied only when the exercise ends, since the solution may come after
        // them.
        changedLines_.push_back({std::stoi(number), text, lineNumber_});
    }

    void OpenCode(std::string* target) {
        code_.clear();
        codeTarget_ = target;
        block_ = Block::Code;
    }

    void ReadStep(const std::string& text) {
        const auto blank = text.find(' ');
        const std::string word = text.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : Trimmed(text.substr(blank + 1));
        Step step{Step::Type, "", basic::vbOK, "", lineNumber_};
        static const std::map<std::string, Step::Kind> Kinds = {
            {"type", Step::Type},   {"cancel", Step::Cancel},   {"box", Step::Box},    {"print", Step::Print},
            {"click", Step::Click}, {"caption", Step::Caption}, {"title", Step::Title},
        };
        const auto kind = Kinds.find(word);
        if (kind == Kinds.end()) {
            Report(lineNumber_, "\"" + word + "\" is no step; steps are type, cancel, box, print, click, caption "
                                              "and title");
            return;
        }
        step.kind = kind->second;
        const bool takesText = step.kind != Step::Cancel && step.kind != Step::Click;
        // Only type may have an empty text, which stands for an empty answer; box, print, caption
        // and title need a text, and cancel and click take none.
        if (takesText == rest.empty() && !(step.kind == Step::Type && rest.empty())) {
            Report(lineNumber_, takesText ? "\"" + word + "\" needs a text" : "\"" + word + "\" takes no text");
            return;
        }
        std::string value = rest;
        // Parsed from the end: box Sure? (title Check) -> yes gives the answer vbYes, then the box
        // title Check, then the text Sure?, whose written breaks are decoded last.
        if (step.kind == Step::Box) {
            for (auto [suffix, answer] : {std::pair{" -> yes", basic::vbYes}, {" -> no", basic::vbNo}}) {
                const std::string ending(suffix);
                if (value.size() > ending.size() && value.compare(value.size() - ending.size(), ending.size(), ending) == 0) {
                    value = Trimmed(value.substr(0, value.size() - ending.size()));
                    step.answer = answer;
                }
            }
            const std::string titleMark = " (title ";
            const auto mark = value.rfind(titleMark);
            if (mark != std::string::npos && value.back() == ')') {
                step.boxTitle = value.substr(mark + titleMark.size(), value.size() - mark - titleMark.size() - 1);
                value = Trimmed(value.substr(0, mark));
            }
            value = WithLineBreaks(value);
        }
        // Quoting keeps blanks at a text's ends, which the trimming of rest would lose.
        step.text = Unquoted(value);
        exercise_.cases.back().steps.push_back(step);
    }

    void EndBlock() {
        if (block_ == Block::Code) {
            // Trailing empty lines are dropped and each kept line ends in a newline; an empty
            // program is reported yet still stored.
            while (!code_.empty() && code_.back().empty())
                code_.pop_back();
            std::string code;
            for (const std::string& line : code_)
                code += line + "\n";
            if (code.empty())
                Report(lineNumber_, "a program with no lines");
            (codeTarget_ ? *codeTarget_ : exercise_.wrongs.back()) = code;
        }
        block_ = Block::None;
        text_ = nullptr;
    }

    void EndExercise() {
        if (!open_)
            return;
        open_ = false;
        // Applied first, so wrong programs made from changed lines count in the check for a
        // missing wrong program.
        ApplyChangedLines();
        const int at = exercise_.line;
        for (auto [field, value] : {std::pair{"lesson:", &exercise_.lesson}, {"title:", &exercise_.title},
                                    {"task:", &exercise_.task}, {"hint:", &exercise_.hint},
                                    {"solution:", &exercise_.solution}})
            if (value->empty())
                Report(at, "exercise " + exercise_.name + " has no " + field);
        if (exercise_.cases.empty())
            Report(at, "exercise " + exercise_.name + " has no case");
        if (exercise_.wrongs.empty())
            Report(at, "exercise " + exercise_.name + " has no wrong program");
        // A case that only types, cancels or clicks compares nothing, so it is reported.
        for (const Case& c : exercise_.cases)
            if (std::none_of(c.steps.begin(), c.steps.end(), [](const Step& s) {
                    return s.kind == Step::Box || s.kind == Step::Print || s.kind == Step::Caption ||
                           s.kind == Step::Title;
                }))
                Report(c.line, "case " + c.label + " expects nothing: give it a box, print, caption or title");
        // A repeated name is reported but the exercise is still stored; Find returns the earlier
        // one.
        if (!names_.insert(exercise_.name).second)
            Report(at, "a second exercise named " + exercise_.name);
        book_.exercises.push_back(std::move(exercise_));
        seen_.clear();
        changedLines_.clear();
    }

    void ApplyChangedLines() {
        std::vector<std::string> lines;
        std::string line;
        // EndBlock ends the solution with a newline, so no empty last line appears; an empty
        // solution has no lines, and every change to it is reported.
        for (char c : exercise_.solution) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        for (const ChangedLine& change : changedLines_) {
            if (change.number < 1 || change.number > int(lines.size())) {
                Report(change.fileLine, "the solution has no line " + std::to_string(change.number));
                continue;
            }
            std::string wrong;
            for (int i = 0; i < int(lines.size()); ++i)
                wrong += (i + 1 == change.number ? change.text : lines[std::size_t(i)]) + "\n";
            exercise_.wrongs.push_back(wrong);
        }
    }

    struct ChangedLine {
        int number;
        std::string text;
        int fileLine;
    };

    ExerciseBook book_;
    Exercise exercise_;
    bool open_ = false;
    int lineNumber_ = 0;
    Block block_ = Block::None;
    std::string* text_ = nullptr;
    std::string* codeTarget_ = nullptr;
    std::vector<std::string> code_;
    std::set<std::string> seen_;
    std::set<std::string> names_;
    std::vector<ChangedLine> changedLines_;
};

} // namespace

// With repeated names, the first in file order is found; the result is null when none matches.
const Exercise* ExerciseBook::Find(const std::string& name) const {
    for (const Exercise& exercise : exercises)
        if (exercise.name == name)
            return &exercise;
    return nullptr;
}

std::vector<const Exercise*> ExerciseBook::OfLesson(const std::string& lessonTitle) const {
    std::vector<const Exercise*> found;
    for (const Exercise& exercise : exercises)
        if (exercise.lesson == lessonTitle)
            found.push_back(&exercise);
    return found;
}

ExerciseBook ReadExercises(std::istream& in) {
    return Reader().Read(in);
}

ExerciseBook ReadExerciseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ExerciseBook book;
        book.problems.push_back({0, "cannot read " + path});
        return book;
    }
    return ReadExercises(in);
}

std::string ExerciseOfCodeHeader(const std::string& header) {
    const std::string marker = "~cExercise ";
    // The name lies between the marker and the header's last two characters, whatever they are; a
    // shorter header, or a name IsName rejects, gives an empty result.
    if (!StartsWith(header, marker) || header.size() < marker.size() + 2)
        return {};
    const std::string name = Trimmed(header.substr(marker.size(), header.size() - marker.size() - 2));
    return IsName(name) ? name : std::string();
}

std::string Trimmed(const std::string& text) {
    // Only blanks are trimmed, not tabs; a text of blanks only gives an empty result.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace course
