// A fresh desktop for each test, with a focus window, and a recorder for what reached windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32Layer.h"

// Gives each test an empty simulated desktop with one focused window and records messages seen by
// an observer. SetUp installs the observer last, so messages from creating and focusing _main are
// not recorded. The observer captures this, so it must not run after the fixture is gone.
struct ReachedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Win32DesktopReset();
    _main = Win32DesktopCreateWindow(L"MainWindow", L"Part1", 0, nullptr);
    SetFocus(_main);
    Win32DesktopSetMessageObserver(
        [this](HWND iWindow, UINT iMessage, WPARAM iWParam, LPARAM iLParam) {
          _reached.push_back({iWindow, iMessage, iWParam, iLParam});
        });
  }
  void TearDown() override { Win32DesktopReset(); }

  int CountReached(UINT iMessage) const {
    int count = 0;
    for (const ReachedMessage& reached : _reached) count += reached.message == iMessage ? 1 : 0;
    return count;
  }

  HWND _main = nullptr;
  std::vector<ReachedMessage> _reached;
};
