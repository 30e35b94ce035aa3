#pragma once
// What an editor needs to know of the language: the words it colours, which
// lines open a block (a new line after them is indented), which close or
// continue one (they stand under the line that opened it), and which line
// that is.

#include "basic/ReservedWords.h"

#include <string>
#include <string_view>
#include <vector>

namespace basic {

// A line that leaves a block open: If ... Then (with nothing after Then),
// ElseIf, Else, For, Do, While, Select Case, Case, Sub and Function, unless
// the same line closes it again (`Do: Loop`).
bool OpensBlock(std::string_view line);

// A line that starts by closing a block (End If, End Select, End Sub, End
// Function, Next, Loop, Wend) or by continuing one (Else, ElseIf, Case).
bool ClosesBlock(std::string_view line);

// A line that sits one step in from the line that opened its block: Case
// under Select Case. Every other closing line stands level with its opener.
bool SitsInsideOpener(std::string_view line);

// The index in `lines` of the line that opened the block which lines[line]
// closes or continues, or -1 when there is none: the If of an Else or End If,
// the Select Case of a Case, the For of a Next. A block left open inside
// (an If without its End If) is passed over; a search for anything but a
// procedure's end stops at the procedure's own first line.
int MatchingOpener(const std::vector<std::string>& lines, int line);

} // namespace basic
