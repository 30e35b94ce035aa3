/*
 * Asks for a word, searches the lesson script for it with course::FindInCourse, and lists the
 * places found in a modal TFindResults dialog whose clickable links each record their own index in
 * Chosen. After the dialog closes, a chosen place is opened through the index's OpenTopicAt at its
 * section and screen start. Without a script or an index nothing is asked.
 */
#include "tutor/FindInCourse.h"

#include "caption/WindowCaption.h"
#include "lessons/LessonScript.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MakeControl.h"
#include "tutor/Basict.h"

#include <algorithm>

namespace {

constexpr int LinkHeight = 20;
constexpr int ListTop = 34;
constexpr int FormWidth = 560;

// Offered as the default answer on the next search; it changes only when a non-blank word is
// given.
std::string lastWord;

std::string PlaceText(const course::FoundPlace& place) {
    return place.title + ", screen " + std::to_string(place.screen) + ": " + place.excerpt;
}

} // namespace

TFindResults::TFindResults(TComponent* AOwner, const std::string& word,
                           const std::vector<course::FoundPlace>& places)
    : TForm(AOwner) {
    SetName("FindResults");
    SetCaption("Found in the Course");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetFont(*Font(), "Arial", 13, {}, clBlack);
    // With 15 places: shown is 12 and rest is 3, so listBottom is 34 + 12*20 + 20 = 294 and the
    // client height is 338.
    const int shown = std::min<int>(int(places.size()), MaxShown);
    const int rest = int(places.size()) - shown;
    const int listBottom = ListTop + shown * LinkHeight + (rest > 0 ? LinkHeight : 0);
    SetClientWidth(FormWidth);
    SetClientHeight(listBottom + 44);

    auto* heading = MakeFixedLabel(this, this, "Heading", 10, 8, FormWidth - 20, 20);
    heading->SetCaption("\"" + word + "\" is on " + std::to_string(places.size()) +
                        (places.size() == 1 ? " screen" : " screens") + " of the course. Choose one to open it:");
    for (int i = 0; i < shown; ++i) {
        auto* link = MakeFixedLabel(this, this, "Place" + std::to_string(i + 1), 10, ListTop + i * LinkHeight,
                                    FormWidth - 20, LinkHeight - 2);
        link->SetCaption(PlaceText(places[std::size_t(i)]));
        SetFont(*link->Font(), "Arial", 13, {fsUnderline}, clNavy);
        link->SetTabStop(true);
        link->SetTabOrder(i);
        link->SetAccessibleDescription("Opens " + places[std::size_t(i)].title + " at this screen");
        // i is captured by value so each link reports its own place; setting the modal result ends
        // ShowModal.
        link->OnClick = [this, i](TObject*) {
            Chosen = i;
            SetModalResult(mrOk);
        };
        Links.push_back(link);
    }
    if (rest > 0) {
        auto* more = MakeFixedLabel(this, this, "More", 10, ListTop + shown * LinkHeight, FormWidth - 20, LinkHeight);
        more->SetCaption("... and " + std::to_string(rest) + " more; a longer word finds fewer.");
    }
    CancelButton = MakeControl<TButton>(this, this, "CancelButton", FormWidth - 100, listBottom + 8, 90, 28);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    // Cancel comes after the links in the tab order, which use 0 to shown-1.
    CancelButton->SetTabOrder(shown);
    CancelButton->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    if (!Links.empty())
        SetActiveControl(Links.front());
    MakeWindowCaption(*this);
}

void FindInCourse() {
    const TStringList* script = LessonScript();
    TIndexPages* index = IndexPages();
    if (!script || !index)
        return;
    const std::optional<std::string> word =
        CurrentDialogService().inputBox("Find in the Course", "Find this word in every lesson:", lastWord);
    // Cancelled input and input made only of spaces return early and leave lastWord unchanged.
    if (!word || word->find_first_not_of(' ') == std::string::npos)
        return;
    lastWord = *word;
    const std::vector<course::FoundPlace> places = course::FindInCourse(*script, *word);
    if (places.empty()) {
        MessageDlg("No lesson holds \"" + *word + "\".", mtInformation, {mbOK}, 0);
        return;
    }
    // Chosen stays -1 when Cancel, Escape or the close box ends the dialog, so nothing is opened.
    TFindResults results(nullptr, *word, places);
    results.ShowModal();
    if (results.Chosen >= 0) {
        const course::FoundPlace& place = places[std::size_t(results.Chosen)];
        index->OpenTopicAt(place.section, place.screenStart);
    }
}
