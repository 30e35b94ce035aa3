#include "demos/Demos.h"

#include "demos/Vbasic32.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FloatFormat.h"
#include "platform/vcl/Random.h"
#include "platform/vcl/SysUtils.h"

namespace {

void ShowInformation(const std::string& text) {
    MessageDlg(text, mtInformation, {mbOK}, 0);
}

void ShowCurrentTime() {
    ShowInformation("The current Time is: " + TimeToStr(Time()));
}

void AppendToCaption(TButton& button, const std::string& piece) {
    button.SetCaption(button.Caption() + piece);
}

// The example's loop prints each number onto the button, one after the other.
void WriteNumbers(TButton& button, int first, int last, int step) {
    button.SetCaption("");
    for (int n = first; n <= last; n += step)
        AppendToCaption(button, IntToStr(n));
}

void CountDown(TButton& button) {
    button.SetCaption("");
    for (int n = 10; n >= 1; --n)
        AppendToCaption(button, " " + IntToStr(n));
    ShowInformation("TOUCHDOWN!");
}

void AreaOfCircle() {
    const int radius = Val(InputBox("", "Enter Radius: ", ""));
    const double area = radius * 3.14 * radius;
    ShowInformation("Area of circle: " + FloatToStr(area));
}

void GuessTheNumber() {
    int guess = 0;
    while (guess < 1 || guess > 10)
        guess = Val(InputBox("Enter a number between 1 and 10", "Guess it", "5"));
    Randomize();
    int attempts = 1;
    while (Random(10) + 1 != guess)
        ++attempts;
    ShowInformation("It took " + IntToStr(attempts) +
                    " attempts to find the number: " + IntToStr(guess));
}

void MonthOfToday() {
    static const char* const kTexts[12] = {"January",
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
    ShowInformation(kTexts[Month(Now()) - 1]);
}

void DateAndTime() {
    ShowInformation("Todays Date is: " + DateToStr(Date()));
    ShowCurrentTime();
}

void CharacterCodes() {
    constexpr int lowerCaseX = 120;
    int code = 0;
    do {
        const std::string answer = InputBox("Enter character (ESC to escape): ", "ASCII", "x");
        code = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
        ShowInformation("ACSII code is: " + IntToStr(code));
    } while (code != lowerCaseX);
}

void StringFunctions(TButton& button) {
    const std::string s = "Two Three One";
    button.SetCaption(Right(s, 3) + Left(s, 3) + Mid(s, 5, 5));
}

void ReverseText(TButton& button) {
    const std::string answer = InputBox("Enter a string: ", "Reverse", "");
    button.SetCaption("");
    for (int i = int(answer.size()); i >= 1; --i)
        AppendToCaption(button, Mid(answer, i, 1));
}

void UserNameCheck() {
    const std::string answer = InputBox("Security", "Enter username: ", "");
    ShowInformation(UpperCase(answer) == "TOVAK" ? "Welcome..." : "Entry disallowed");
}

} // namespace

void RunDemo(const std::string& codeId, TButton& command1) {
    switch (Val(codeId)) {
    case 1:
        ShowInformation("Kazowie!");
        break;
    case 2:
    case 5:
        WriteNumbers(command1, 1, 10, 1);
        break;
    case 3:
        WriteNumbers(command1, 5, 10, 1);
        break;
    case 4:
        WriteNumbers(command1, 1, 10, 2);
        break;
    case 6:
    case 7:
        ShowInformation(IntToStr(10000));
        ShowInformation(IntToStr(40000));
        break;
    case 8:
        ShowInformation("Pelko, Tamo");
        break;
    case 9:
        ShowInformation("TwoSome");
        break;
    case 10:
        ShowInformation("Some");
        break;
    case 12:
        AreaOfCircle();
        break;
    case 13:
        ShowInformation("2 + 2 = 4");
        ShowInformation("3 * 4 = 12");
        ShowInformation("4 - 2 = 2");
        ShowInformation("6 / 3 = 2");
        ShowInformation("2 ^ 3 = 8");
        break;
    case 14:
    case 15:
    case 16:
    case 19:
        ShowInformation("Ten");
        break;
    case 17:
        ShowInformation("Less than or equal to ten");
        break;
    case 18:
        ShowInformation("Ten");
        ShowInformation("Less than or equal to ten");
        ShowInformation("Greater than or equal to ten");
        break;
    case 20:
    case 21:
        CountDown(command1);
        break;
    case 22:
        GuessTheNumber();
        break;
    case 24:
        MonthOfToday();
        break;
    case 25:
    case 28:
        DateAndTime();
        break;
    case 29:
        CharacterCodes();
        break;
    case 30:
        ShowInformation("hi\n\rthere");
        break;
    case 31:
        StringFunctions(command1);
        break;
    case 32:
        ReverseText(command1);
        break;
    case 33:
        UserNameCheck();
        break;
    case 34:
        ShowCurrentTime();
        break;
    case 35:
        WriteNumbers(command1, 10, 15, 1);
        break;
    case 36:
        ShowInformation("Got my mojo workin");
        break;
    case 37:
        ShowInformation("I am 12");
        ShowInformation("I am  12");
        break;
    case 38:
        ShowCurrentTime();
        ShowInformation("0:");
        ShowInformation("20: Resume without error");
        break;
    default: // 0, 11, 23, 26, 27, negatives and above 38 have no demo
        break;
    }
}
