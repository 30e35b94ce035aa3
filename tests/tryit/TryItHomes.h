#pragma once
// A test of the Try-it window with data and settings directories of its own,
// made empty before each test and removed after it, so that no test sees the
// edits, breakpoints or window places of another.

#include "tryit/TryIt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

class TryItHomes : public ::testing::Test {
  protected:
    void SetUp() override {
        dataHome_ = std::filesystem::temp_directory_path() /
                    ("ostrel-" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
                     "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataHome_);
        std::filesystem::create_directories(dataHome_);
        setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dataHome_ / "config").c_str(), 1);
    }
    void TearDown() override {
        delete TryIt;
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(dataHome_);
    }

    std::filesystem::path dataHome_;
};
