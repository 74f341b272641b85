#include <gtest/gtest.h>

#include "platform/window/PlatWindow.h"

// The headless test environment must give a real window (offscreen driver),
// or every graphics test below it would be meaningless.
TEST(PlatWindow, CreatesWindowOfRequestedClientSize) {
  PLATWINDOW *w = PlatWindowCreate("Tembrook test", 320, 200, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
  ASSERT_NE(w, nullptr);
  int width = 0, height = 0;
  PlatWindowGetClientSize(w, &width, &height);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 200);
  PlatWindowDestroy(w);
}
