/*
 * Sorts lesson script lines by their leading tilde and letter, and waits a number of milliseconds
 * by sleeping against the tick counter.
 */
#include "lessons/BTutor.h"

#include "platform/win/WinApi.h"

enum LineKind LineKind(const std::string& line) {
    if (line.size() < 2)
        return lkShort;
    if (line[0] != '~')
        return lkText;
    // Any other letter after the tilde, such as "~x", counts as plain text, as does every line not
    // starting with a tilde.
    switch (line[1]) {
    case 't':
        return lkTitle;
    case 'c':
        return lkCodeHeader;
    case 'b':
        return lkBreak;
    case 'p':
        return lkPause;
    case 's':
        return lkSectionEnd;
    default:
        return lkText;
    }
}

void Delay(int ms) {
    const DWORD start = GetTickCount();
    // A negative wait returns at once. A wait of 0 still sleeps 1 ms, because the loop runs until
    // elapsed exceeds ms.
    if (ms < 0)
        return;
    // Elapsed time in unsigned arithmetic stays right when the counter wraps.
    for (DWORD elapsed = 0; elapsed <= DWORD(ms); elapsed = GetTickCount() - start)
        Sleep(DWORD(ms) - elapsed + 1);
}
