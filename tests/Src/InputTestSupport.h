// Input tests run the whole path headless: virtual devices and pushed SDL
// events feed the engine's readers, and the queue is drained into vectors.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "Src/SlEvent.h"
#include "Src/SlInput.h"
#include "platform/input/PlatInput.h"
#include "platform/input/PlatInputVirtual.h"

class InputTest : public ::testing::Test {
protected:
  void SetUp() override { SlInputStart(0, 1); }

  void TearDown() override {
    SlInputStop();
    for (int id : devices_)
      PlatVirtualDetach(id);
    SlFlushEvents();
  }

  // Joysticks are found when input starts: attach them, then restart.
  void RestartInput() {
    SlInputStop();
    SlInputStart(0, 1);
  }

  int AttachPad(const char *name) { return Keep(PlatVirtualPadAttach(name)); }
  int AttachJoy(const char *name) { return Keep(PlatVirtualJoyAttach(name, 8, 16, 1)); }

  // One frame's input.
  std::vector<SLEVENT> Drain() {
    PlatInputNextFrame();
    PlatInputPump();
    std::vector<SLEVENT> events;
    SLEVENT e;
    while (SlGetEvent(&e) == 0)
      events.push_back(e);
    return events;
  }

  std::vector<int> DrainTypes() {
    std::vector<int> types;
    for (const SLEVENT &e : Drain())
      types.push_back(e.type);
    return types;
  }

  // Presses or releases keys through the keyboard reader and drops the events.
  void SetKeys(std::initializer_list<int> codes, int down) {
    for (int code : codes)
      PlatVirtualKey(code, down, 0);
    Drain();
  }

private:
  int Keep(int id) {
    EXPECT_GE(id, 0);
    if (id >= 0)
      devices_.push_back(id);
    return id;
  }
  std::vector<int> devices_;
};
