// The control tests' setting: the recording device with the shared buffers
// and built-in shaders, every GUI class registered on a scratch data folder
// holding the synthetic font "Fonts/Test" (line height 20, 'A' 10 wide,
// ' ' 5), a menu node to put controls under, a 640 x 480 2-D projection for
// anchoring, and helpers that post events through the menu's input walk
// and read back the notifications. Shared control state is restored.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Graphics/ImmediateFixture.h"
#include "Src/SlEvent.h"
#include "entity/EntTree.h"
#include "gui/Ctl3Base.h"
#include "support/TestSupport.h"

class I3DTEXTURE2;

struct GuiNote {
  int id, notification;
  bool operator==(const GuiNote &o) const { return id == o.id && notification == o.notification; }
};
std::ostream &operator<<(std::ostream &os, const GuiNote &n);

class GuiTest : public ImmediateTest {
protected:
  void SetUp() override;
  void TearDown() override;

  template <class T>
  T *Make(const char *className, int id = -1) {
    T *c = static_cast<T *>(EntCreate(className, menu));
    EXPECT_NE(c, nullptr) << className;
    if (c)
      c->SetId(id);
    return c;
  }
  // Posts one event and walks the queue through the menu, as the menu root
  // does; notifications stay queued for Notes(). The last walk's result.
  int Post(int type, int data0 = 0, int data1 = 0);
  int PostPointer(float x, float y) { return Post(SL_MOUSEPOS, SlFloatBits(x), SlFloatBits(y)); }
  void Click(float x, float y);
  std::vector<GuiNote> Notes();  // the queued notifications; the queue is left empty
  // A listed texture of that base name (found by the controls' file names).
  I3DTEXTURE2 *Texture(const char *name, int width, int height);
  void UpdateAll(float dt, int frames = 1);
  // The texture coordinates of vertex 0 and 2 of the last recorded draw.
  COLOR4F LastUv() const;
  COLOR4F LastRect() const;

  TmbTempDir dir;
  ENTBASE *menu = nullptr;
  std::vector<I3DTEXTURE2 *> textures;
  I3DTEXTURE2 *fontTexture = nullptr;
};
