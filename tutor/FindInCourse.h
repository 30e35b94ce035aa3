#pragma once
// Ctrl+F in the index and in the tutor: asks for a word, lists the screens of
// the course that hold it, and opens the lesson chosen at that screen.

#include "course/CourseSearch.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Label.h"

#include <string>
#include <vector>

// The places found, one link each; a click or Enter on one chooses it.
class TFindResults : public TForm {
  public:
    TFindResults(TComponent* AOwner, const std::string& word, const std::vector<course::FoundPlace>& places);

    // How many places the list shows; a note counts the rest.
    static constexpr int MaxShown = 12;

    std::vector<TLabel*> Links;
    TButton* CancelButton;
    // The place chosen, or -1 when the list was closed without a choice.
    int Chosen = -1;
};

// Asks for a word and, when the course holds it, lets the learner open one of
// its screens. The last word asked for is offered again.
void FindInCourse();
