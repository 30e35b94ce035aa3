#pragma once
// What every test of the stepper needs, with or without windows: a small
// lesson script loaded as the program loads it, and a virtual clock that
// notes what is on show at every wait.

#include "lessons/EncryptIt.h"
#include "lessons/LessonScript.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Clock.h"
#include "tests/lessons/TempFiles.h"
#include "tutor/Basict.h"

#include <functional>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;

// A lesson script written in plain text, enciphered into a scratch
// directory's Ostrel.bin and loaded from there.
class LoadedScript {
  public:
    explicit LoadedScript(const Texts& lines) {
        std::string plain;
        for (const std::string& line : lines)
            plain += line + "\r\n";
        WriteBytes(dir_.File("Ostrel.bin"), EncodeLessonBytes(plain, LessonInitialKey));
        LoadLessons(dir_.Dir());
    }
    ~LoadedScript() { ResetLessons(); }
    LoadedScript(const LoadedScript&) = delete;
    LoadedScript& operator=(const LoadedScript&) = delete;

  private:
    TempDir dir_;
};

// Every wait goes through sleep; each one is noted with what the tutor shows
// while it lasts: the title's colour and the number of code lines.
class WatchingClock : public VirtualClock {
  public:
    struct Look {
        TColor titleColour;
        int codeLines;
    };
    struct Wait {
        DWORD milliseconds;
        TColor titleColour;
        int codeLines;
    };

    explicit WatchingClock(std::function<Look()> look) : look_(std::move(look)) {}

    void sleep(DWORD milliseconds) override {
        const Look now = look_();
        waits.push_back({milliseconds, now.titleColour, now.codeLines});
        advance(milliseconds);
    }
    std::vector<Wait> waits;

  private:
    std::function<Look()> look_;
};

// The screen history, oldest entry first.
inline std::vector<int> ReadingHistory() {
    std::vector<int> entries;
    for (int n = 1; n <= HistoryTop(); ++n)
        entries.push_back(ScreenHistoryAt(n));
    return entries;
}
