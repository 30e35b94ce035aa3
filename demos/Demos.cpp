/*
 * Acts out the course's example programs: a fixed table maps each demo number to a small function
 * that shows information boxes, asks through input boxes or writes onto the Command1 button's
 * caption. A few shared helpers, such as printing a number sequence or counting down, serve
 * several entries. RunDemo reads the number with Val and calls the matching entry; the lesson
 * checker uses the table and its lookup too.
 */
#include "demos/Demos.h"

#include "demos/Vbasic32.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FloatFormat.h"
#include "platform/vcl/Random.h"
#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <initializer_list>

namespace {

void ShowInformation(const std::string& text) {
    MessageDlg(text, mtInformation, {mbOK}, 0);
}

void ShowCurrentTime() {
    ShowInformation("The current Time is: " + TimeToStr(Time()));
}

void AppendToCaption(TButton& button, const std::string& piece) {
    // Each piece is added to what the caption already shows, so callers clear it first.
    button.SetCaption(button.Caption() + piece);
}

// The example's loop prints each number onto the button, one after the other.
void WriteNumbers(TButton& button, int first, int last, int step) {
    // With first 1, last 10 and step 2 the caption ends as 13579, the numbers running together
    // without blanks.
    button.SetCaption("");
    for (int n = first; n <= last; n += step)
        AppendToCaption(button, IntToStr(n));
}

void CountDown(TButton& button) {
    // Every number gets a leading blank, so the caption ends as " 10 9 8 7 6 5 4 3 2 1".
    button.SetCaption("");
    for (int n = 10; n >= 1; --n)
        AppendToCaption(button, " " + IntToStr(n));
    ShowInformation("TOUCHDOWN!");
}

void AreaOfCircle() {
    // The radius is read as a whole number, so "2.5" gives 2 and an area of 2 * 3.14 * 2.
    const int radius = Val(InputBox("", "Enter Radius: ", ""));
    const double area = radius * 3.14 * radius;
    ShowInformation("Area of circle: " + FloatToStr(area));
}

void GuessTheNumber() {
    int guess = 0;
    // Asks again until Val reads a number from 1 to 10; an answer without digits reads as 0 and so
    // is asked again.
    while (guess < 1 || guess > 10)
        guess = Val(InputBox("Enter a number between 1 and 10", "Guess it", "5"));
    Randomize();
    int attempts = 1;
    // Random(10) yields 0 to 9, so each draw is 1 to 10; attempts counts the draws up to and
    // including the one equal to the guess.
    while (Random(10) + 1 != guess)
        ++attempts;
    ShowInformation("It took " + IntToStr(attempts) +
                    " attempts to find the number: " + IntToStr(guess));
}

void MonthOfToday() {
    static const char* const MonthNames[12] = {"January",
                                               "February",
                                               "March",
                                               "April",
                                               "Second Quarter",
                                               "Second Quarter",
                                               "Second Quarter",
                                               "Second Quarter",
                                               "Between September and January",
                                               "Between September and January",
                                               "Between September and January",
                                               "Between September and January"};
    // Month gives 1 to 12, so subtracting 1 indexes the twelve names.
    ShowInformation(MonthNames[Month(Now()) - 1]);
}

void DateAndTime() {
    ShowInformation("Todays Date is: " + DateToStr(Date()));
    ShowCurrentTime();
}

void CharacterCodes() {
    constexpr int LowerCaseX = 120;
    int code = 0;
    do {
        const std::string answer = InputBox("Enter character (ESC to escape): ", "ASCII", "x");
        // Only the first byte of the answer counts, read as unsigned so that a byte above 127
        // shows as 128 to 255 rather than as a negative number.
        code = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
        ShowInformation("ACSII code is: " + IntToStr(code));
    } while (code != LowerCaseX);
}

void StringFunctions(TButton& button) {
    const std::string s = "Two Three One";
    // Right gives "One", Left gives "Two" and Mid from position 5 for 5 characters gives "Three",
    // so the caption reads OneTwoThree.
    button.SetCaption(Right(s, 3) + Left(s, 3) + Mid(s, 5, 5));
}

void ReverseText(TButton& button) {
    const std::string answer = InputBox("Enter a string: ", "Reverse", "");
    button.SetCaption("");
    // Walks the 1-based positions from the last down to 1, adding one character each time; an
    // empty answer leaves the caption empty.
    for (int i = int(answer.size()); i >= 1; --i)
        AppendToCaption(button, Mid(answer, i, 1));
}

void UserNameCheck() {
    const std::string answer = InputBox("Security", "Enter username: ", "");
    ShowInformation(UpperCase(answer) == "TOVAK" ? "Welcome..." : "Entry disallowed");
}

void ShowAll(std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        ShowInformation(text);
}

// Every demo of the catalogue; a number not listed (0, 11, 23, 26, 27 and
// beyond 38) has none. Each action gets the tutor's Command1 button.
const DemoEntry Catalogue[] = {
    {1, [](TButton&) { ShowInformation("Kazowie!"); }},
    {2, [](TButton& b) { WriteNumbers(b, 1, 10, 1); }},
    {3, [](TButton& b) { WriteNumbers(b, 5, 10, 1); }},
    {4, [](TButton& b) { WriteNumbers(b, 1, 10, 2); }},
    {5, [](TButton& b) { WriteNumbers(b, 1, 10, 1); }},
    {6,
     [](TButton&) {
         ShowAll({"10000", "40000"});
     }},
    {7,
     [](TButton&) {
         ShowAll({"10000", "40000"});
     }},
    {8, [](TButton&) { ShowInformation("Pelko, Tamo"); }},
    {9, [](TButton&) { ShowInformation("TwoSome"); }},
    {10, [](TButton&) { ShowInformation("Some"); }},
    {12, [](TButton&) { AreaOfCircle(); }},
    {13,
     [](TButton&) {
         ShowAll({"2 + 2 = 4", "3 * 4 = 12", "4 - 2 = 2", "6 / 3 = 2", "2 ^ 3 = 8"});
     }},
    {14, [](TButton&) { ShowInformation("Ten"); }},
    {15, [](TButton&) { ShowInformation("Ten"); }},
    {16, [](TButton&) { ShowInformation("Ten"); }},
    {17, [](TButton&) { ShowInformation("Less than or equal to ten"); }},
    {18,
     [](TButton&) {
         ShowAll({"Ten", "Less than or equal to ten", "Greater than or equal to ten"});
     }},
    {19, [](TButton&) { ShowInformation("Ten"); }},
    {20, [](TButton& b) { CountDown(b); }},
    {21, [](TButton& b) { CountDown(b); }},
    {22, [](TButton&) { GuessTheNumber(); }},
    {24, [](TButton&) { MonthOfToday(); }},
    {25, [](TButton&) { DateAndTime(); }},
    {28, [](TButton&) { DateAndTime(); }},
    {29, [](TButton&) { CharacterCodes(); }},
    {30, [](TButton&) { ShowInformation("hi\n\rthere"); }},
    {31, [](TButton& b) { StringFunctions(b); }},
    {32, [](TButton& b) { ReverseText(b); }},
    {33, [](TButton&) { UserNameCheck(); }},
    {34, [](TButton&) { ShowCurrentTime(); }},
    {35, [](TButton& b) { WriteNumbers(b, 10, 15, 1); }},
    {36, [](TButton&) { ShowInformation("Got my mojo workin"); }},
    {37,
     [](TButton&) {
         ShowAll({"I am 12", "I am  12"});
     }},
    {38,
     [](TButton&) {
         ShowCurrentTime();
         ShowAll({"0:", "20: Resume without error"});
     }},
};

} // namespace

std::span<const DemoEntry> DemoCatalogue() {
    return Catalogue;
}

bool IsCatalogueDemo(int number) {
    return std::ranges::any_of(Catalogue,
                               [number](const DemoEntry& demo) { return demo.number == number; });
}

void RunDemo(const std::string& codeId, TButton& command1) {
    const int number = Val(codeId);
    // No number appears twice in the table, so at most one action runs; "00" reads as 0, which has
    // no entry, and so does nothing.
    for (const DemoEntry& demo : Catalogue)
        if (demo.number == number)
            demo.act(command1);
}
