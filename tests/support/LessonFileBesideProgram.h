#pragma once
// The lesson file where the program looks for it: beside the running
// executable (here the test program). A test writes a script of its own there
// for the length of the test, or makes sure there is none. Each test program
// lives in a directory of its own, so test programs running at the same time
// do not meet.

#include "lessons/EncryptIt.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/SysUtils.h"

#include <fstream>
#include <string>
#include <vector>

class LessonFileBesideProgram {
  public:
    // No lesson file at all.
    LessonFileBesideProgram() { Remove(); }
    // The lines, each ended by CR LF, enciphered as the build does it.
    explicit LessonFileBesideProgram(const std::vector<std::string>& lines) {
        std::string plain;
        for (const std::string& line : lines)
            plain += line + "\r\n";
        std::ofstream(Path(), std::ios::binary) << EncodeLessonBytes(plain, LessonInitialKey);
    }
    ~LessonFileBesideProgram() { Remove(); }
    LessonFileBesideProgram(const LessonFileBesideProgram&) = delete;
    LessonFileBesideProgram& operator=(const LessonFileBesideProgram&) = delete;

    static std::string Dir() { return ExtractFilePath(Application->ExeName()); }
    static std::string Path() { return Dir() + "Ostrel.bin"; }

  private:
    static void Remove() {
        DeleteFile(Path());
        DeleteFile(Dir() + "~003dr41.tmp");
    }
};
