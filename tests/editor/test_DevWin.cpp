// The editor window's rules without its panes: selection, duplication,
// saving into world files and the drag modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorTestKit.h"
#include "Src/MathPick.h"
#include "Src/SlDataFolder.h"
#include "entity/EntClass.h"
#include "entity/EntLive.h"
#include "entity/EntWorldFile.h"
#include "world/BirdFlock.h"
#include "world/EntTerrain2.h"

namespace {

using DevWinTest = EditorTest;

TEST_F(DevWinTest, CreationMakesBirdFlocksAndTheTerrainUnpickable) {
  EXPECT_EQ(BIRDFLOCK::statics.classFlags & ECF_SELECTABLE, 0);
  EXPECT_EQ(ENTTERRAIN2::statics.classFlags & ECF_SELECTABLE, 0);
  // The control case: a class other than those two keeps its selectable bit.
  EXPECT_NE(ENTEDTEST::statics.classFlags & ECF_SELECTABLE, 0);
}

// Makes one entity more than fits. Index 127 has to stay null because readers of the list may stop
// at the first null, and the refused 128th entity must not be highlighted as if it were selected.
TEST_F(DevWinTest, SelectionHoldsAtMost127AndKeepsItsNullEnd) {
  std::vector<ENTBASE *> made;
  for (int i = 0; i < 128; ++i)
    made.push_back(MakeTest(("e" + std::to_string(i)).c_str()));
  for (ENTBASE *e : made)
    editor->AddToSelection(e);
  EXPECT_EQ(editor->GetSelectionCount(), 127);
  EXPECT_EQ(editor->GetSelection()[127], nullptr);
  EXPECT_FALSE(made[127]->TestFlag(EF_HIGHLIGHT));
  EXPECT_TRUE(made[126]->TestFlag(EF_HIGHLIGHT));
  editor->AddToSelection(nullptr);
  EXPECT_EQ(editor->GetSelectionCount(), 127);
}

TEST_F(DevWinTest, RemoveToggleAndSelectOnly) {
  ENTBASE *a = MakeTest("a"), *b = MakeTest("b"), *c = MakeTest("c");
  editor->AddToSelection(a);
  editor->AddToSelection(b);
  editor->AddToSelection(c);
  // Removing the first moves the last into its place.
  EXPECT_TRUE(editor->RemoveFromSelection(a));
  EXPECT_FALSE(a->TestFlag(EF_HIGHLIGHT));
  // This pointer is read again after later changes, so the test also relies on the list staying at
  // one address.
  ENTBASE **s = editor->GetSelection();
  EXPECT_EQ(s[0], c);
  EXPECT_EQ(s[1], b);
  EXPECT_EQ(s[2], nullptr);
  // a is already out, so a second removal reports false and changes nothing.
  EXPECT_FALSE(editor->RemoveFromSelection(a));
  // From c, b: toggling b leaves c alone, then toggling a appends it, which puts it at index 1.
  editor->ToggleSelection(b);
  EXPECT_EQ(editor->FindInSelection(b), -1);
  editor->ToggleSelection(a);
  EXPECT_EQ(editor->FindInSelection(a), 1);
  editor->SelectOnly(b);
  EXPECT_EQ(editor->GetSelectionCount(), 1);
  EXPECT_EQ(s[0], b);
  EXPECT_FALSE(a->TestFlag(EF_HIGHLIGHT) || c->TestFlag(EF_HIGHLIGHT));
  EXPECT_TRUE(b->TestFlag(EF_HIGHLIGHT));
  // Null selects nothing, which makes this the way to clear the list.
  editor->SelectOnly(nullptr);
  EXPECT_EQ(editor->GetSelectionCount(), 0);
}

TEST_F(DevWinTest, ADestroyedEntityLeavesTheSelection) {
  ENTBASE *a = MakeTest("a"), *b = MakeTest("b");
  // Connects entity removal to the editor for this test. The hook is taken off again right after
  // the destruction, so entities destroyed later do not reach the editor through it.
  EntLiveSetRemovedFn([](ENTBASE *gone) { DEVWIN::Get()->ForgetEntity(gone); });
  editor->AddToSelection(a);
  editor->AddToSelection(b);
  a->DestroyTree();
  EntLiveSetRemovedFn(nullptr);
  EXPECT_EQ(editor->GetSelectionCount(), 1);
  // b was second and now leads: the gap left by a is closed, not left as a null that would end the
  // list early.
  EXPECT_EQ(editor->GetSelection()[0], b);
}

// The copy gets the name with an x added, becomes the last child of the same parent and keeps the
// source file. It is marked modified, and SaveChangedTree goes by that mark.
TEST_F(DevWinTest, DuplicateCopiesPropertiesNameAndWorldFile) {
  ENTEDTEST *e = MakeTest("Rock");
  e->count = 7;
  e->SetPosXYZ(1, 2, 3);
  EntSetSourceFile(e, dir.File("rocks.ini").c_str());
  ENTEDTEST *copy = static_cast<ENTEDTEST *>(editor->Duplicate(e));
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetName(), "Rockx");
  EXPECT_STREQ(copy->GetClassName(), "EdTest");
  EXPECT_EQ(copy->GetParent(), root);
  EXPECT_EQ(root->GetLastChild(), copy);
  EXPECT_EQ(copy->count, 7);
  EXPECT_FLOAT_EQ(copy->position.z, 3);
  EXPECT_EQ(copy->sourceFile, e->sourceFile);
  EXPECT_TRUE(copy->IsModified());
}

TEST_F(DevWinTest, ADuplicateOfALongNameStillEndsInX) {
  // The name already fills ENT_NAME_MAX, so the x has to replace its last letter; the copy's name
  // is as long as the original's.
  const std::string name(ENT_NAME_MAX, 'n');
  ENTBASE *e = MakeTest(name.c_str());
  ENTBASE *copy = editor->Duplicate(e);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy->GetName()), name.substr(0, ENT_NAME_MAX - 1) + "x");
}

TEST_F(DevWinTest, DuplicateSelectionKeepsAnEntityThatCannotBeCopied) {
  ENTBASE *a = MakeTest("a");
  ENTBASE *lost = Make("coin", "lost");
  ENTBASE *b = MakeTest("b");
  for (ENTBASE *e : {a, lost, b})
    editor->AddToSelection(e);
  // The existing coin lives on, but Duplicate can no longer make another one.
  ASSERT_EQ(EntUnregisterClass("coin"), 0);  // no more entities of its class can be made
  editor->DuplicateSelection();
  ENTBASE **s = editor->GetSelection();
  EXPECT_STREQ(s[0]->GetName(), "ax");
  // Each copy takes the slot of its original. Where no copy could be made the original stays in
  // its slot, so the order holds and no null appears mid-list.
  EXPECT_EQ(s[1], lost);
  EXPECT_STREQ(s[2]->GetName(), "bx");
  EXPECT_EQ(s[3], nullptr);
  EXPECT_FALSE(a->TestFlag(EF_HIGHLIGHT));
  EXPECT_TRUE(s[0]->TestFlag(EF_HIGHLIGHT));
}

// Saving writes each entity into its own world file; a fresh load of the
// file gives the saved values.
class DevWinSaveTest : public EditorTest {
protected:
  // The base SetUp has to run first: Load needs the root it makes.
  void SetUp() override {
    EditorTest::SetUp();
    world = dir.File("saved.ini");
    ASSERT_TRUE(TmbWriteFile(world, "[Entities]\nRock EdTest\nGold coin\nTree EdTest\n"
                                     "[Rock]\ncount=1\n[Gold]\ncount=2\n[Tree]\ncount=3\n"));
    Load(root);
  }
  // Searching and placing both use the given parent, so the same file can be loaded a second time
  // under another entity. It returns void because ASSERT_EQ needs that, and a failed assert leaves
  // only this function.
  void Load(ENTBASE *under) {
    EntLoader loader(10);
    loader.searchRoot = under;
    loader.defaultParent = under;
    ASSERT_EQ(loader.SetFile(world.c_str()), 0);
    loader.Load(nullptr);
    loader.StartAll();
  }
  // The count each entity has after the file is loaded again.
  std::vector<int> Reloaded() {
    // Loads under a new parent, so the counts come from the file and not from the entities the
    // test changed in memory.
    ENTBASE *fresh = Make("EntNull", "Fresh");
    Load(fresh);
    std::vector<int> counts;
    for (const char *name : {"Rock", "Gold", "Tree"})
      {
      ENTEDTEST *e = static_cast<ENTEDTEST *>(fresh->FindName(name));
      // -1 stands for an entity that was not found, so the vectors differ and the test fails
      // without a null access.
      counts.push_back(e ? e->count : -1);
    }
    return counts;
  }
  // Null when the name is missing; the cast is unchecked and expects an entity of the test class.
  ENTEDTEST *Get(const char *name) { return static_cast<ENTEDTEST *>(root->FindName(name)); }

  std::string world;
};

TEST_F(DevWinSaveTest, SaveChangedTreeSavesOnlyModifiedEntities) {
  Get("Rock")->count = 11;
  Get("Rock")->SetModified();
  Get("Tree")->count = 33;  // changed but not marked
  ENTBASE *runtime = MakeTest("Runtime");  // no world file: skipped
  runtime->SetModified();
  editor->SaveChangedTree(root);
  EXPECT_FALSE(Get("Rock")->IsModified());
  // A skipped entity keeps its mark; only a save clears it.
  EXPECT_TRUE(runtime->IsModified());
  // Rock's 11 was written. Tree's 33 stayed in memory, so the file still gives 3.
  EXPECT_EQ(Reloaded(), (std::vector<int>{11, 2, 3}));
}

// Neither entity is marked modified, so this save goes by class and not by the mark: Gold, the
// coin, reaches the file with 22, while Rock's 11 does not and reads back as 1.
TEST_F(DevWinSaveTest, SaveCoinsTreeSavesCoinsWhateverTheirLetters) {
  Get("Rock")->count = 11;
  Get("Gold")->count = 22;
  editor->SaveCoinsTree(root);
  EXPECT_EQ(Reloaded(), (std::vector<int>{1, 22, 3}));
}

TEST_F(DevWinSaveTest, SaveSelectionAndTheMenuCommands) {
  // Tree is not marked modified either; saving the selection writes it all the same.
  Get("Tree")->count = 44;
  editor->SelectOnly(Get("Tree"));
  EXPECT_EQ(editor->OnMenuCommand(DEVCMD_SAVE_SELECTED), 0);
  EXPECT_EQ(editor->OnMenuCommand(40016), -1);  // an item the editor leaves alone
  EXPECT_EQ(Reloaded(), (std::vector<int>{1, 2, 44}));
}

// In a data folder the world file is written by the editor's saves alone:
// the same save asked of the entity by anyone else leaves it as it was.
TEST_F(DevWinSaveTest, OnlyTheEditorsSavesWriteTheDataFolder) {
  SlDataSetFolder(dir.Path().c_str());
  ENTEDTEST *tree = Get("Tree");
  tree->count = 44;
  tree->SaveIni(tree->sourceFile);
  // Read between the two saves, so each one's effect on the file can be judged by itself.
  const std::string untouched = TmbReadFile(world);
  editor->SelectOnly(tree);
  EXPECT_EQ(editor->OnMenuCommand(DEVCMD_SAVE_SELECTED), 0);
  const std::string saved = TmbReadFile(world);
  // The folder setting would outlast the test, so it is cleared before the checks and before the
  // file is loaded again.
  SlDataSetFolder(nullptr);
  EXPECT_EQ(untouched.find("count=44"), std::string::npos) << untouched;
  EXPECT_NE(saved.find("count=44"), std::string::npos) << saved;
  EXPECT_EQ(Reloaded(), (std::vector<int>{1, 2, 44}));
}

// Drags: the press at (100, 100), then moves of (dx, dy) each.
struct DragCase {
  const char *name;
  int mode;
  bool shift;
  // Steps relative to the previous mouse position, not to the press.
  std::vector<std::pair<int, int>> moves;
  VECTOR3 pos;  // the selected entity's position after the drag
  float yaw;
  bool copied;  // the dragged entity is a copy
};

void PrintTo(const DragCase &c, std::ostream *os) { *os << c.name; }

class DevWinDragTest : public EditorTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DevWinDragTest, MovesPastTheThresholdOnly) {
  const DragCase &c = GetParam();
  MATRIX4 view;
  Mat4Identity(&view);  // the camera looks along +z
  PickSetView(&view);
  ENTEDTEST *e = MakeTest("Box");
  e->SetPosXYZ(0, 0, 0);
  editor->SelectOnly(e);
  // Without the lock the press would pick at (100, 100) and could drop Box from the selection
  // before the drag starts.
  editor->lockSelection = true;
  editor->dragMode = c.mode;
  if (c.shift)
    editor->OnKeyDown(VK_SHIFT);
  editor->OnLButtonDown(100, 100);
  int x = 100, y = 100;
  // OnMouseMove takes absolute positions, so the steps are added up from the press.
  for (auto move : c.moves)
    editor->OnMouseMove(x += move.first, y += move.second);
  editor->OnLButtonUp();
  // Read from the selection because a shift drag swaps the copy in there; e would still be the
  // original.
  ENTEDTEST *moved = static_cast<ENTEDTEST *>(editor->GetSelection()[0]);
  EXPECT_EQ(moved != e, c.copied);
  EXPECT_NEAR(moved->position.x, c.pos.x, 1e-5f);
  EXPECT_NEAR(moved->position.y, c.pos.y, 1e-5f);
  EXPECT_NEAR(moved->position.z, c.pos.z, 1e-5f);
  EXPECT_NEAR(moved->yaw, c.yaw, 1e-5f);
  if (c.copied) {
    // The original must stay at zero. Each shift row moves along a single axis, so the terms of
    // this sum cannot cancel out.
    EXPECT_FLOAT_EQ(e->position.x + e->position.y + e->position.z + e->yaw, 0);
  }
  PickSetView(&view);
}

// The threshold is measured from the press: offsets (3,0), (6,0) and (0,-6) do nothing, while 7
// pixels start the drag. Steps before the crossing are lost, but the crossing step counts in full.
// XzRight skips 3 and applies 4 + 10 = 14 pixels at 0.02 each, which gives 0.28. Yaw applies 12 at
// 0.02 for 0.24, and the Y drag 10 at 0.01 for 0.1.
const DragCase kDrags[] = {
    {"ShortDragMovesNothing", DRAG_XZ, false, {{3, 0}, {3, 0}, {-6, -6}}, {0, 0, 0}, 0, false},
    // The crossing step (dx 4) is the first applied: right moves along +x.
    {"XzRight", DRAG_XZ, false, {{3, 0}, {4, 0}, {10, 0}}, {0.28f, 0, 0}, 0, false},
    {"XzUpPushesAlongTheView", DRAG_XZ, false, {{0, -7}, {0, -3}}, {0, 0, 0.2f}, 0, false},
    {"Yaw", DRAG_YAW, false, {{7, 0}, {5, 0}}, {0, 0, 0}, 0.24f, false},
    {"YUpRaises", DRAG_Y, false, {{0, -8}, {0, -2}}, {0, 0.1f, 0}, 0, false},
    {"ShiftDragMovesACopy", DRAG_Y, true, {{0, -10}}, {0, 0.1f, 0}, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Modes, DevWinDragTest, ::testing::ValuesIn(kDrags),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(DevWinTest, LockedSelectionIgnoresClicksButStillDrags) {
  ENTEDTEST *e = MakeTest("Box");
  editor->SelectOnly(e);
  editor->lockSelection = true;
  editor->dragMode = DRAG_Y;
  editor->OnLButtonDown(10, 10);  // picks nothing: would clear an unlocked selection
  // Ten pixels up from the press raise Box by 10 * 0.01 = 0.1.
  editor->OnMouseMove(10, 0);
  EXPECT_EQ(editor->GetSelection()[0], e);
  EXPECT_NEAR(e->position.y, 0.1f, 1e-5f);
  editor->lockSelection = false;
  // Ends the first drag, so the same press at the same spot counts as a new click, now on an
  // unlocked selection.
  editor->OnLButtonUp();
  editor->OnLButtonDown(10, 10);
  EXPECT_EQ(editor->GetSelectionCount(), 0);
}

// The mode follows the key alone; no mouse button is down.
TEST_F(DevWinTest, SpaceTurnsDragsIntoYawWhileHeld) {
  editor->OnKeyDown(VK_SPACE);
  EXPECT_EQ(editor->dragMode, DRAG_YAW);
  editor->OnKeyUp(VK_SPACE);
  EXPECT_EQ(editor->dragMode, DRAG_XZ);
}

}  // namespace
