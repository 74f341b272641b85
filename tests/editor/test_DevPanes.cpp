// The editor's panes in a hidden GL window, driven by SDL events pushed
// into the queue as a user's would arrive: ImGui frames run headless.
#include <gtest/gtest.h>

#include <SDL.h>

#include "EditorTestKit.h"
#include "Src/MathPick.h"
#include "editor/DevDialogEntity.h"
#include "editor/DevDialogProject.h"
#include "editor/DevDialogScript.h"
#include "platform/dialog/PlatPanes.h"
#include "platform/window/PlatWindowSdl.h"
#include "world/EntTerrain2.h"

namespace {

class DevPanesTest : public EditorTest {
protected:
  void SetUp() override {
    EditorTest::SetUp();
    a = MakeTest("Alpha");
    b = MakeTest("Beta");
    observer = Make("Observer2", "Observer");
    // Made at the editor's size: the offscreen driver keeps a surface at its first size.
    window = PlatWindowCreate("editor", DEV_MAIN_WIDTH, DEV_MAIN_HEIGHT, PLATWINDOW_HIDDEN | PLATWINDOW_OPENGL);
    // A failed assertion here skips the test body, but TearDown still runs, which is why it checks
    // gl and window for null.
    ASSERT_NE(window, nullptr);
    gl = PlatWindowCreateGlContext(PlatWindowSdl(window));
    ASSERT_NE(gl, nullptr);
    ASSERT_EQ(editor->EnterEditorMode(window), 0);
    // Controls have a place to click only once they are drawn, so one frame runs before the test
    // starts.
    Frame();
  }
  void TearDown() override {
    // The editor goes first, while its GL context still exists, then the context, then the window.
    // The base TearDown resets the editor again, which does nothing on an empty pointer.
    editor.reset();
    if (gl)
      SDL_GL_DeleteContext(gl);
    if (window)
      PlatWindowDestroy(window);
    EditorTest::TearDown();
  }
  // One turn of the main loop: queued events are taken in first, so the panes drawn next already
  // see them.
  void Frame() {
    PlatWindowPumpMessages(0);
    editor->DrawPanes();
  }
  void Push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  // Only queues the event; nothing reacts until the next Frame. Motion and button events are
  // different members of SDL's union, so each fills its own fields, and both carry the window's
  // id.
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event event = {};
    event.type = type;
    Uint32 id = SDL_GetWindowID(PlatWindowSdl(window));
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = id;
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.windowID = id;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
    }
    Push(event);
  }
  // The move, the press and the release each get a frame of their own, so the control is hovered
  // before the button goes down and the press is seen apart from the release. The last frame draws
  // the panes once more after the click has taken effect.
  void ClickAt(int x, int y) {
    Mouse(SDL_MOUSEMOTION, x, y);
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, x, y);
    Frame();
    Frame();
  }
  // Clicks the middle of the control drawn with that id.
  void Click(int id) {
    // The rectangle comes from drawn frames, so a control that has just appeared needs a Frame
    // before it can be clicked. A failure here leaves only this helper, and the test goes on.
    int x, y, w, h;
    ASSERT_EQ(PlatPanesGetItemRect(id, &x, &y, &w, &h), 0) << id;
    ClickAt(x + w / 2, y + h / 2);
  }
  // Unlike Mouse, this also runs the frame that handles the key.
  void Key(SDL_Keycode key, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(PlatWindowSdl(window));
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(event);
    Frame();
  }
  DEVDIALOGPROJECT *Project() { return editor->GetProjectPane(); }
  // The entity whose properties the grid is showing, which the tests compare with the selection.
  ENTBASE *Shown() { return editor->GetEntityPane()->GetGrid().GetEntity(); }

  ENTEDTEST *a = nullptr, *b = nullptr;
  ENTBASE *observer = nullptr;
  PLATWINDOW *window = nullptr;
  SDL_GLContext gl = nullptr;
};

TEST_F(DevPanesTest, TheMainWindowIsLaidOutAroundTheGameView) {
  int w = 0, h = 0;
  PlatWindowGetClientSize(window, &w, &h);
  EXPECT_EQ(w, DEV_MAIN_WIDTH);
  EXPECT_EQ(h, DEV_MAIN_HEIGHT);
  char title[32];
  PlatWindowGetTitle(window, title, sizeof title);
  EXPECT_STREQ(title, "Editor Mode");
  // At 1024 by 768 the game view leaves 228 pixels on the right, where the project pane starts at
  // 796, and 240 below. The script pane is 400 wide and the entity pane starts at 398, so the two
  // overlap by 2.
  DEVLAYOUT layout = DevLayoutPanes(1024, 768);
  EXPECT_EQ(layout.game.width, 796);
  EXPECT_EQ(layout.game.height, 528);
  EXPECT_EQ(layout.project.x, 796);
  EXPECT_EQ(layout.script.width, 400);
  EXPECT_EQ(layout.entity.x, 398);
  int x, y, cw, ch;
  ASSERT_EQ(PlatPanesGetItemRect(DEVID_LOCK, &x, &y, &cw, &ch), 0);
  EXPECT_GE(x, 796);
}

TEST_F(DevPanesTest, LeavingGivesTheWindowBackAndForgetsTheSelection) {
  editor->SelectOnly(a);
  editor->LeaveEditorMode();
  EXPECT_FALSE(editor->IsEditorMode());
  EXPECT_FALSE(PlatPanesIsOpen());
  EXPECT_EQ(editor->GetSelectionCount(), 0);
  char title[32];
  PlatWindowGetTitle(window, title, sizeof title);
  // The title is again the one the window was created with in SetUp.
  EXPECT_STREQ(title, "editor");
  ASSERT_EQ(editor->EnterEditorMode(window), 0);  // and again
  Frame();
  Click(DEVID_LOCK);
  EXPECT_TRUE(editor->lockSelection);
}

TEST_F(DevPanesTest, DragTabsFollowClicksAndTheSpaceBar) {
  // A tab's id is its group's id times 100 plus its index, so this is the third drag tab.
  Click(DEVID_DRAG_TABS * 100 + 2);
  EXPECT_EQ(editor->dragMode, DRAG_Y);
  Key(SDLK_SPACE, true);
  EXPECT_EQ(editor->dragMode, DRAG_YAW);
  EXPECT_EQ(Project()->GetDragTab(), 1);
  // Letting go of the space bar goes to tab 0 and not back to tab 2, which was chosen before the
  // key went down.
  Key(SDLK_SPACE, false);
  EXPECT_EQ(Project()->GetDragTab(), 0);
  EXPECT_EQ(editor->dragMode, DRAG_XZ);
}

TEST_F(DevPanesTest, LockSelectionBox) {
  Click(DEVID_LOCK);
  EXPECT_TRUE(editor->lockSelection);
  Click(DEVID_LOCK);
  EXPECT_FALSE(editor->lockSelection);
}

TEST_F(DevPanesTest, ChoosingATreeItemSelectsItsEntityAndObservesIt) {
  int item = Project()->FindItem(b);
  ASSERT_GE(item, 0);
  EXPECT_STREQ(Project()->GetItem(item)->text, "Beta (EdTest)");
  Click(DEVID_AUTO_OBSERVE);
  EXPECT_EQ(Project()->GetAutoView(), AUTOVIEW_OBSERVE);
  // The box is the lowest corner followed by the highest, so its centre is (10, 0, 10). The
  // observer is expected about 15 above that and 15 back along z, at y = 15 and z = -5.
  const float box[6] = {9, -1, 9, 11, 1, 11};
  b->SetWorldBox(box);
  Click(DEVDIALOGPROJECT::TreeItemId(item));
  EXPECT_EQ(editor->GetSelectionCount(), 1);
  EXPECT_EQ(editor->GetSelection()[0], b);
  EXPECT_EQ(Shown(), b);
  VECTOR3 pos;
  observer->CopyPos(&pos);
  EXPECT_NEAR(pos.y, 15, 1);
  EXPECT_NEAR(pos.z, -5, 1);
  // Unticking gives the mode in which choices only select.
  Click(DEVID_AUTO_OBSERVE);
  EXPECT_EQ(Project()->GetAutoView(), AUTOVIEW_NONE);
}

TEST_F(DevPanesTest, ADeletedEntityChosenInTheTreeDoesNothing) {
  int item = Project()->FindItem(a);
  ASSERT_GE(item, 0);
  // With b selected first, a click that wrongly took the dead item would show as a changed
  // selection.
  editor->SelectOnly(b);
  a->DestroyTree();  // nobody tells the pane: it must check for itself
  Frame();
  Click(DEVDIALOGPROJECT::TreeItemId(item));
  EXPECT_EQ(editor->GetSelection()[0], b);
  EXPECT_EQ(editor->GetSelectionCount(), 1);
}

TEST_F(DevPanesTest, RemovingTheFirstSelectedEntityMovesTheGridOn) {
  // The grid and the tree follow the first entity in the selection, so the order of these two
  // calls matters.
  editor->AddToSelection(a);
  editor->AddToSelection(b);
  EXPECT_EQ(Shown(), a);
  EXPECT_EQ(Project()->GetCurrentEntity(), a);
  editor->RemoveFromSelection(a);
  EXPECT_EQ(Shown(), b);
  EXPECT_EQ(Project()->GetCurrentEntity(), b);
}

TEST_F(DevPanesTest, TheGridsBoxWritesIntoTheEntity) {
  editor->SelectOnly(a);
  // The grid's controls must be drawn for the new entity before Click can find one.
  Frame();
  DEVDIALOGPARAMS &grid = editor->GetEntityPane()->GetGrid();
  int row = -1;
  // The loop keeps the last match, which is enough because the class declares a single bool,
  // enabled.
  for (int i = 0; i < grid.GetRowCount(); ++i)
    if (grid.GetRow(i)->kind == DEVROW_BOOL)
      row = i;
  ASSERT_GE(row, 0);
  Click(DEVDIALOGPARAMS::RowControlId(row, 3));
  EXPECT_EQ(a->enabled, 1);
  EXPECT_TRUE(a->IsModified());
}

TEST_F(DevPanesTest, SettingsBoxesSetClassFlags) {
  Click(DEVID_PAGE_TABS * 100 + DEVPAGE_SETTINGS);
  EXPECT_EQ(Project()->GetPage(), DEVPAGE_SETTINGS);
  int checked = 1;
  // checked starts at 1, so the 0 expected below must have been written by the call.
  ASSERT_EQ(Project()->GetClassFlagBox(1124, &checked), 0);
  EXPECT_EQ(checked, 0);  // the editor cleared it
  Click(1124);
  EXPECT_NE(ENTTERRAIN2::statics.classFlags & ECF_SELECTABLE, 0);
  int before = ENTTERRAIN2::statics.classFlags;
  Click(1070);  // "Draw"
  // The whole flag word is compared, so clearing the draw bit must leave the others alone,
  // including the selectable bit set just above.
  EXPECT_EQ(ENTTERRAIN2::statics.classFlags, before & ~ECF_DRAW);
}

TEST_F(DevPanesTest, AClickInTheGameViewGivesTheKeysBackToTheEditor) {
  Click(DEVID_SCRIPT_INPUT);  // the input line has the keyboard
  Key(SDLK_SPACE, true);
  Key(SDLK_SPACE, false);
  EXPECT_EQ(Project()->GetDragTab(), 0);
  // This point lies in the game view's top left corner, away from the panes, so the input line
  // loses the keyboard and the space bar changes the drag mode again.
  ClickAt(20, 20);
  Key(SDLK_SPACE, true);
  EXPECT_EQ(editor->dragMode, DRAG_YAW);
  Key(SDLK_SPACE, false);
}

TEST_F(DevPanesTest, EnterEchoesTheInputLine) {
  // Nothing has been typed, so the text echoed is what the input line holds from the start.
  Click(DEVID_SCRIPT_ENTER);
  ASSERT_EQ(editor->GetScriptPane()->GetLineCount(), 1);
  EXPECT_STREQ(editor->GetScriptPane()->GetLine(0), "Input");
}

TEST_F(DevPanesTest, AClickInTheGameViewPicksAndAClickOnAPaneDoesNot) {
  // The identity view puts the eye at the origin looking along z, where the box waits between z =
  // 9 and 11. The aspect is that of a 796 by 528 game view, whose middle is (398, 264), so a ray
  // through that pixel meets the box.
  MATRIX4 view;
  Mat4Identity(&view);
  PickSetView(&view);
  PickSetFov(1.0f);
  PickSetAspect(796, 528);
  const float box[6] = {-1, -1, 9, 1, 1, 11};
  a->SetPosXYZ(0, 0, 10);
  a->SetWorldBox(box);
  // Picking is tried directly first, so a failure after the click points at the event path and not
  // at the ray.
  ASSERT_EQ(editor->PickEntity(398, 264), a);
  ClickAt(398, 264);
  EXPECT_EQ(editor->GetSelection()[0], a);
  EXPECT_EQ(Shown(), a);
  ClickAt(900, 600);  // the project pane: no pick, the selection stays
  EXPECT_EQ(editor->GetSelection()[0], a);
  ClickAt(20, 20);  // empty ground
  EXPECT_EQ(editor->GetSelectionCount(), 0);
  // The pick settings belong to no object and outlast the fixture, so this test's values are not
  // left for the next one.
  PickSetFov(0);
  PickSetAspectValue(1);
}

}  // namespace
