#pragma once
// The catalogue of demonstrations behind the tutor's Run button. The lesson
// file ends each code block's header with a demo number; Run acts out what that
// example program would show, through information boxes, input boxes and the
// caption of the tutor's Command1 button.

#include <span>
#include <string>

class TButton;

// One demo of the catalogue: the number a code header names, and what Run
// acts out for it onto the tutor's Command1 button.
struct DemoEntry {
    int number;
    void (*act)(TButton& command1);
};

// The catalogue in number order. The lesson checker reads it too: a code
// header names one of these numbers, or 00 for an example that cannot run.
std::span<const DemoEntry> DemoCatalogue();
bool IsCatalogueDemo(int number);

// Acts out the demo numbered Val(codeId) from its beginning, writing any output
// onto command1's caption. A number without a demo does nothing at all.
//
// Character codes (29) read the first character of each answer; an empty
// answer has none, so it counts as code 0: the demo shows "ACSII code is: 0"
// and asks again.
void RunDemo(const std::string& codeId, TButton& command1);
