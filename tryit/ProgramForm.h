#pragma once
// The learner's program as a form of its own: titled by the form's caption,
// a picture the program draws and prints on, with Command1 near its bottom.
// It stays while the program runs, so Command1 can be clicked again and
// again, and the mouse and the keys reach the program's events. The learner
// can size it, and Command1 grows with its caption, the form with Command1.

#include "basic/FormEvents.h"
#include "caption/zarnCap.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/FormCanvas.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <string>
#include <vector>

class TProgramForm : public TForm {
  public:
    explicit TProgramForm(TComponent* AOwner);

    TFormCanvas* Canvas;
    TButton* Command1;
    TZarnCaption* ZarnCaption1;

    // A fresh form for a new run: "Form1", an empty picture, Command1 as new.
    void Reset();

    // What the program printed, a line each; a screen reader reads them as
    // the picture's description.
    const std::vector<std::string>& PrintedLines() const { return printed_; }
    void AddPrintedLine(const std::string& line);
    void ClearPrinted();
    // The program placed Command1 itself.
    void PlaceCommand1(int left, int top, int width, int height);
    // A caption wider than Command1 widens it, and the form with it as far as
    // the screen allows, so that the whole caption shows.
    void SetCommand1Caption(const std::string& caption);
    // The program sized the form: its inside, within the screen.
    void SetPictureSize(int width, int height);

    std::function<void()> OnCommand1Click;
    std::function<void()> OnFormClick;
    // Mouse events at a point of the picture; key events with a virtual-key
    // code, or a character for KeyPress.
    std::function<void(basic::FormEvent, int button, int shift, int x, int y)> OnProgramMouse;
    std::function<void(basic::FormEvent, int code, int shift)> OnProgramKey;
    // The learner closed the form: the program ends.
    std::function<void()> OnCloseRequest;
    // A key pressed while the form has the keyboard, seen before the
    // program's own key events: a key set to 0 there never reaches them.
    TKeyEvent OnRunKey;

    void WndProc(TMessage& message) override;

  private:
    std::vector<std::string> printed_;
};
