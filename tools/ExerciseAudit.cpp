/*
 * Audits an exercise book against the lesson script and collects problems in two lists, one by
 * exercise-file line and one by script line. Run first copies the book's own problems. It then
 * walks the script, noting which exercises an "~cExercise" code header shows and checking each
 * header's name, lesson and start program. Only after that walk does it audit each exercise,
 * because the audit asks whether the walk saw it. Solutions and wrong programs are run against the
 * cases by course::CheckProgram.
 */
#include "tools/ExerciseAudit.h"

#include "course/ExerciseCheck.h"
#include "lessons/BTutor.h"
#include "lessons/Topics.h"

#include <algorithm>
#include <set>

namespace {

bool IsTopic(const std::string& title) {
    return std::any_of(Topics.begin(), Topics.end(), [&](const Topic& t) { return t.caption == title; });
}

std::string FirstProblem(const course::CheckReport& report) {
    const basic::Diagnostic& p = report.problems.front();
    return "Line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ": " + p.message;
}

// The start program of an exercise block: its code lines up to the closing line.
std::string BlockCode(const TStringList& script, int header) {
    // Collects the lines after the header while they are text or short lines, each followed by a
    // newline. The first other line, or the script's end, stops it.
    std::string code;
    for (int i = header + 1; i < script.Count(); ++i) {
        const enum LineKind kind = LineKind(script[i]);
        if (kind != lkText && kind != lkShort)
            break;
        code += script[i] + "\n";
    }
    return code;
}

class Auditor {
  public:
    Auditor(const course::ExerciseBook& book, const TStringList& script) : book_(book), script_(script) {}

    ExerciseAuditResult Run() {
        for (const course::ExerciseProblem& problem : book_.problems)
            result_.inExercises.push_back({problem.line, problem.message});
        WalkScript();
        for (const course::Exercise& exercise : book_.exercises)
            AuditExercise(exercise);
        // stable_sort keeps problems of one line in the order they were found.
        for (auto* list : {&result_.inExercises, &result_.inScript})
            std::stable_sort(list->begin(), list->end(),
                             [](const LessonProblem& a, const LessonProblem& b) { return a.line < b.line; });
        // result_ is moved out, so Run gives its result only once; AuditExercises builds a fresh
        // Auditor for each call.
        return std::move(result_);
    }

  private:
    void InExercise(const course::Exercise& e, int line, const std::string& message) {
        result_.inExercises.push_back({line, "exercise " + e.name + ": " + message});
    }

    void AuditExercise(const course::Exercise& e) {
        if (!IsTopic(e.lesson))
            InExercise(e, e.line, "no lesson of the index is titled \"" + e.lesson + "\"");
        if (shown_.count(e.name) == 0)
            InExercise(e, e.line, "no code header of the lesson script shows it (~cExercise " + e.name + " 00)");
        const course::CheckReport model = course::CheckProgram(e, e.solution);
        if (!model.problems.empty())
            InExercise(e, e.line, "the solution does not start: " + FirstProblem(model));
        // Each failing case is reported at its own line, so one bad solution can produce several
        // problems.
        for (std::size_t i = 0; i < model.cases.size(); ++i)
            if (!model.cases[i].right)
                InExercise(e, e.cases[i].line, "the solution fails: " + model.cases[i].reason);
        // caught[i] becomes true once any wrong program that starts fails case i; a wrong program
        // that does not start counts for no case. With two wrong programs where only the first
        // fails case 0 and both pass case 1, only case 1 is reported.
        std::vector<bool> caught(e.cases.size(), false);
        for (std::size_t w = 0; w < e.wrongs.size(); ++w) {
            const course::CheckReport wrong = course::CheckProgram(e, e.wrongs[w]);
            if (!wrong.problems.empty()) {
                InExercise(e, e.line, "wrong program " + std::to_string(w + 1) + " does not start: " +
                                          FirstProblem(wrong));
                continue;
            }
            for (std::size_t i = 0; i < wrong.cases.size(); ++i)
                caught[i] = caught[i] || !wrong.cases[i].right;
        }
        for (std::size_t i = 0; i < e.cases.size(); ++i)
            if (!caught[i])
                InExercise(e, e.cases[i].line, "case " + e.cases[i].label +
                                                   " is passed by every wrong program; add one that it catches");
    }

    void WalkScript() {
        int section = 0;
        for (int i = 0; i < script_.Count(); ++i) {
            const std::string& line = script_[i];
            if (LineKind(line) == lkTitle)
                ++section;
            // Only code headers beginning with "~cExercise" are checked, but section still counts
            // every title line before them.
            if (LineKind(line) != lkCodeHeader || line.rfind("~cExercise", 0) != 0)
                continue;
            const std::string name = course::ExerciseOfCodeHeader(line);
            if (name.empty()) {
                InScript(i, "write an exercise's code header as \"~cExercise NAME 00\"");
                continue;
            }
            const course::Exercise* e = book_.Find(name);
            if (!e) {
                InScript(i, "no exercise is named " + name);
                continue;
            }
            shown_.insert(name);
            // Before the first title, or past the index's topics, the lesson is the empty string,
            // so any named lesson mismatches.
            const bool inTopic = section >= 1 && section <= int(Topics.size());
            const std::string lesson = inTopic ? std::string(Topics[std::size_t(section - 1)].caption) : "";
            if (lesson != e->lesson)
                InScript(i, "exercise " + name + " belongs to the lesson \"" + e->lesson + "\", not to \"" + lesson +
                                "\"");
            // The start program shown under the header must fail at least one case; one that
            // passes all of them leaves the learner nothing to do.
            if (course::CheckProgram(*e, BlockCode(script_, i)).AllRight())
                InScript(i, "the start of exercise " + name + " passes every case already");
        }
    }

    // Script indexes start at 0; reported lines start at 1.
    void InScript(int index, const std::string& message) { result_.inScript.push_back({index + 1, message}); }

    const course::ExerciseBook& book_;
    const TStringList& script_;
    ExerciseAuditResult result_;
    std::set<std::string> shown_;
};

} // namespace

ExerciseAuditResult AuditExercises(const course::ExerciseBook& book, const TStringList& script) {
    return Auditor(book, script).Run();
}
