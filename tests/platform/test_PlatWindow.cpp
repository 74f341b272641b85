#include <gtest/gtest.h>

#include <link.h>
#include <unistd.h>

#include <cstring>

#include "platform/window/PlatWindowSdl.h"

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

// The device assumes a D24S8 depth buffer: an OpenGL window must be made with
// it, whoever creates the window first.
TEST(PlatWindow, OpenGlWindowHasDepthAndStencil) {
  PLATWINDOW *w = PlatWindowCreate("Tembrook test", 64, 64, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
  ASSERT_NE(w, nullptr);
  SDL_GLContext context = PlatWindowCreateGlContext(PlatWindowSdl(w));
  ASSERT_NE(context, nullptr) << SDL_GetError();
  int depth = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  SDL_GL_DeleteContext(context);
  PlatWindowDestroy(w);
  EXPECT_GE(depth, 24);
  EXPECT_GE(stencil, 8);
}

static int PlatWindowFindDriver(dl_phdr_info *info, size_t, void *found) {
  if (info->dlpi_name && strstr(info->dlpi_name, "_dri.so"))
    *static_cast<bool *>(found) = true;
  return 0;
}

static bool PlatWindowDriverLoaded() {
  bool found = false;
  dl_iterate_phdr(PlatWindowFindDriver, &found);
  return found;
}

// The display check at a first start makes a context and drops it. The
// driver must stay loaded after it: unloaded, it loses what it still holds
// on the heap, reported as leaked by a module no suppression can name. Run
// in a fresh process, where no earlier context pinned the driver.
TEST(PlatWindowDeathTest, TheGlCheckLeavesTheDriverLoadedForTheRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int checked = PlatWindowCheckGl();
        _exit(checked == 0 && PlatWindowDriverLoaded() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}
