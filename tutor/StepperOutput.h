#pragma once
// Where a run of the screen stepper shows what it reads and asks its
// questions. The tutor window is the output of the program; tests put a
// recording one in its place, so the stepper runs without a window.

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"

#include <string>

class TStepperOutput {
  public:
    // The lesson title above the panes, and the colour it is drawn in.
    virtual void SetTitleText(const std::string& text) = 0;
    virtual void SetTitleColour(TColor colour) = 0;
    // The lesson text pane.
    virtual void ClearLessonText() = 0;
    virtual void AddLessonLine(const std::string& line) = 0;
    // The example code pane.
    virtual void ClearCode() = 0;
    virtual void AddCodeLine(const std::string& line) = 0;
    // A section-end question; the answer is the button chosen (mrYes, ...).
    virtual int AskSectionEnd(const std::string& question, TMsgDlgButtons buttons) = 0;
    // The lesson index's page: turned on at a section's end (on the last
    // page it stays), and its name, which the window's caption shows.
    virtual void TurnIndexPage() = 0;
    virtual std::string IndexPageName() const = 0;
    virtual void SetWindowCaption(const std::string& caption) = 0;
    // The window itself.
    virtual void ShowTutor() = 0;
    virtual void CloseTutor() = 0;
    // Handles the input waiting now; a click or a command may run nested.
    virtual void PumpInput() = 0;
    // The reading has reached the end of a section (from 1): its next title
    // or the section end of its page.
    virtual void SectionReadToEnd(int) {}

  protected:
    TStepperOutput() = default;
    ~TStepperOutput() = default;
    TStepperOutput(const TStepperOutput&) = default;
    TStepperOutput& operator=(const TStepperOutput&) = default;
};

// The output the stepper runs on, or nullptr for none. The tutor window
// installs itself when it is made and leaves when it is destroyed.
void SetStepperOutput(TStepperOutput* output);
TStepperOutput* StepperOutput();
