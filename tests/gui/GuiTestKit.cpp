/*
 * Sets up and clears away the state that control tests share, and stands in for the menu root's
 * event loop. SetUp registers the GUI classes on the scratch folder and creates the menu, Post and
 * UpdateAll drive that menu's tree, and Notes, LastUv and LastRect read back what came of it.
 * TearDown destroys the tree first and then resets the globals, so that no test sees the state of
 * the one before.
 */
#include "GuiTestKit.h"

#include "Graphics/AbcFixture.h"
#include "Graphics/I3dTexture2.h"
#include "Src/D3dTexFormat.h"
#include "entity/EntClass.h"
#include "entity/EntNull.h"
#include "entity/ScriptHooks.h"
#include "gui/GuiClasses.h"
#include "gui/MouseCursor1.h"

std::ostream &operator<<(std::ostream &os, const GuiNote &n) { return os << n.id << "/" << n.notification; }

static float RealIsGameStep(float step) { return step; }
static float Opaque(ENTBASE *) { return 1.0f; }

void GuiTest::SetUp() {
  ImmediateTest::SetUp();
  gScriptHooks = SCRIPTHOOKS{};
  SlFlushEvents();
  Ctl3EnableNavigation(true);
  Ctl3SetStickyFocus(true);
  // With 2 / 640 and -2 / 480 the clip range of width 2 spans 640 by 480 units, y pointing down,
  // which is what anchored controls measure.
  gDx9.projection.m[0][0] = 2.0f / 640;
  gDx9.projection.m[1][1] = -2.0f / 480;
  fontTexture = Texture("Test", 4, 2);
  const std::vector<uint8_t> abc = AbcFile();
  ASSERT_TRUE(TmbWriteFile(dir.File("Fonts/Test.abc"), std::string(abc.begin(), abc.end())));
  ASSERT_EQ(EntClassRegistryStart(), 0);
  ASSERT_EQ(EntCreateClass(EcNull, nullptr, 0), 0);
  const std::string data = dir.File("");
  for (int i = 0; i < gGuiClassCount; ++i)
    ASSERT_EQ(EntCreateClass(gGuiClasses[i].proc, data.c_str(), 0), 0) << gGuiClasses[i].global;
  menu = EntCreate("EntNull", nullptr);
  ASSERT_NE(menu, nullptr);
}

void GuiTest::TearDown() {
  if (menu)
    menu->DestroyTree();
  EntClassRegistryStop();
  EXPECT_EQ(Ctl3GetFocus(), nullptr);
  EXPECT_EQ(Ctl3GetCapture(), nullptr);
  for (I3DTEXTURE2 *t : textures)
    t->Release();
  gScriptHooks = SCRIPTHOOKS{};
  gCtl3RealDelta = RealIsGameStep;
  gCtl3ParentFade = Opaque;
  MouseCursorLastX = MouseCursorLastY = 0;
  MouseCursorShape = 0;
  MouseCursorHidden = false;
  Ctl3SetStickyFocus(true);
  SlFlushEvents();
  ImmediateTest::TearDown();
}

int GuiTest::Post(int type, int data0, int data1) {
  SlAddEvent(type, data0, data1);
  std::vector<SLEVENT> notes;
  SLEVENT ev;
  int result = 1;
  // Notifications are taken out while the queue drains and put back only afterwards; adding them
  // back inside the loop would keep it from ever running empty.
  while (SlGetEvent(&ev) == 0) {
    if (ev.type == SL_CONTROL)
      notes.push_back(ev);
    else
      result = menu->OnInputTree(&ev);
  }
  for (const SLEVENT &n : notes)
    SlAddEvent(n.type, n.data0, n.data1);
  return result;
}

void GuiTest::Click(float x, float y) {
  PostPointer(x, y);
  Post(SL_MOUSE0DOWN);
  Post(SL_MOUSE0UP);
}

std::vector<GuiNote> GuiTest::Notes() {
  std::vector<GuiNote> out;
  SLEVENT ev;
  while (SlGetEvent(&ev) == 0)
    if (ev.type == SL_CONTROL)
      out.push_back({ev.data0, ev.data1});
  return out;
}

I3DTEXTURE2 *GuiTest::Texture(const char *name, int width, int height) {
  I3DTEXTURE2 *t = I3DTEXTURE2::Create(width, height, 1, TEXFMT_A8R8G8B8, name, 0);
  EXPECT_NE(t, nullptr);
  if (t)
    textures.push_back(t);
  return t;
}

void GuiTest::UpdateAll(float dt, int frames) {
  for (int i = 0; i < frames; ++i)
    menu->UpdateTree(dt);
}

COLOR4F GuiTest::LastUv() const {
  // Needs at least one recorded draw. The COLOR4F is just four floats here: vertex 0's pair, then
  // vertex 2's, the opposite corner.
  const Dx9Draw &d = record->draws.back();
  const DrawnVertex a = Vertex(d, 0), c = Vertex(d, 2);
  return COLOR4F{a.u, a.v, c.u, c.v};
}

COLOR4F GuiTest::LastRect() const {
  const Dx9Draw &d = record->draws.back();
  const DrawnVertex a = Vertex(d, 0), c = Vertex(d, 2);
  return COLOR4F{a.x, a.y, c.x, c.y};
}
