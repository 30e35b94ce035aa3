#pragma once
// The course as the lesson index shows it: six pages of topics, each topic
// opening one section of the lesson script. The lesson script's titles follow
// this table, so the index and the script checker both read it from here.

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 6> PageNames = {
    "Introduction",       "Variables", "Testing Conditions",
    "Control Structures", "Strings",   "Good Programming",
};

struct Topic {
    int pageIndex; // notebook page, from 0
    std::string_view caption;
    int section; // the section opened, from 1: the n-th title line of the script
    int top;     // label position inside the page's group box
    int left;
    std::string_view labelName;
};

inline constexpr std::array<Topic, 44> Topics = {{
    {0, "About Ostrel", 1, 40, 16, "Label39"},
    {0, "Making Learning Interactive", 2, 64, 16, "Label1"},
    {0, "Setting Up Your Programming Environment", 3, 88, 16, "Label2"},
    {0, "Starting to program in Basic", 4, 112, 16, "Label3"},
    {0, "Running Basic programs", 5, 136, 16, "Label4"},
    {0, "Context Sensitive Help", 6, 160, 16, "Label5"},
    {1, "Variables", 7, 40, 16, "Label9"},
    {1, "Naming Variables", 8, 64, 24, "Label10"},
    {1, "Starting a new program", 9, 88, 24, "Label11"},
    {1, "Variable Types", 10, 112, 24, "Label12"},
    {1, "Variable Declarations", 11, 136, 24, "Label13"},
    {1, "String Variables", 12, 160, 24, "Label19"},
    {1, "Functions", 13, 184, 24, "Label40"},
    {1, "Date and Time", 14, 208, 24, "Label18"},
    {1, "Constants", 15, 232, 24, "Label14"},
    {1, "Arithmetic", 16, 256, 24, "Label15"},
    {2, "Testing Conditions", 17, 40, 16, "Label20"},
    {2, "Program Blocks", 18, 64, 24, "Label41"},
    {2, "The ELSE statement", 19, 88, 24, "Label21"},
    {2, "Else If Then", 20, 112, 24, "Label37"},
    {2, "Selecting Between Several Conditions", 21, 136, 24, "Label23"},
    {3, "Basic Control Structures", 22, 40, 16, "Label53"},
    {3, "Looping a Certain Number of Times", 23, 64, 16, "Label54"},
    {3, "Conditional Loops", 24, 88, 16, "Label56"},
    {3, "Variable Scope", 25, 112, 16, "Label55"},
    {3, "Constant Scope", 26, 136, 16, "Label59"},
    {3, "Variable Lifetime", 27, 160, 16, "Label57"},
    {4, "Concatenation", 28, 40, 16, "Label17"},
    {4, "String Functions", 29, 64, 16, "Label16"},
    {4, "Obtaining Parts of Strings", 30, 88, 16, "Label26"},
    {4, "Finding the Length of Strings", 31, 112, 16, "Label27"},
    {4, "Changing the Case of Strings", 32, 136, 16, "Label28"},
    {4, "Converting Numbers to Strings", 33, 160, 16, "Label58"},
    {4, "Conversion to ACSII", 34, 184, 16, "Label24"},
    {4, "Convert ASCII to Strings", 35, 208, 16, "Label25"},
    {5, "Good Programming", 36, 40, 16, "Label29"},
    {5, "Comments", 37, 64, 24, "Label30"},
    {5, "Structured Design", 38, 88, 24, "Label31"},
    {5, "Modularity", 39, 112, 24, "Label32"},
    {5, "Subroutines", 40, 136, 32, "Label33"},
    {5, "Creating Subroutines", 41, 160, 40, "Label34"},
    {5, "Calling SubRoutines", 42, 184, 40, "Label35"},
    {5, "Error Checking", 43, 208, 24, "Label38"},
    {5, "Proper Typing", 44, 232, 24, "Label36"},
}};
