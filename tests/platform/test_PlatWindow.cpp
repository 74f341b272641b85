#include <gtest/gtest.h>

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
  SDL_GLContext context = SDL_GL_CreateContext(PlatWindowSdl(w));
  ASSERT_NE(context, nullptr) << SDL_GetError();
  int depth = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  SDL_GL_DeleteContext(context);
  PlatWindowDestroy(w);
  EXPECT_GE(depth, 24);
  EXPECT_GE(stencil, 8);
}
