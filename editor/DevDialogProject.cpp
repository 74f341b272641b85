/*
 * Draws the editor's project pane and turns its buttons, boxes and tabs into changes of the
 * editor, of the class flags or of the pane's own state. Most clicks go through OnCommand, which
 * tries the ids common to all pages first and then those of the page shown. The entity tree is a
 * flat list made by FillTree, in which the index of an item's last descendant lets drawing step
 * over a closed subtree. Its entity pointers are not owned: ForgetEntity blanks them when an
 * entity goes, and ChooseItem looks an entity up among the live ones before selecting it.
 */
#include "editor/DevDialogProject.h"

#include <cstdio>

#include "editor/DevWin.h"
#include "entity/EntBase.h"
#include "entity/EntClassModule.h"
#include "entity/EntLive.h"
#include "entity/EntTreeWalk.h"
#include "platform/dialog/PlatPanes.h"
#include "world/BirdFlock.h"
#include "world/EntCameraWaypoint.h"
#include "world/EntGrassMesh.h"
#include "world/EntTerrain2.h"
#include "world/EntWaterPlane1.h"
#include "world/ParticleSpray.h"
#include "world/StaticObject.h"

// Same order as the ids of a DEVCLASSFLAGROW and the captions on the settings page: Draw, Dev,
// Select, Move.
const int kDevClassFlagBits[4] = {ECF_DRAW, ECF_DRAWDEV, ECF_SELECTABLE, ECF_MOVE};

// ids[b] belongs to kDevClassFlagBits[b], and 0 means the class has no box in that column. The
// last value is shownOnly: the Camera Wpts boxes show their flags but a click does not change
// them.
const DEVCLASSFLAGROW *DevClassFlagRows(int *count) {
  static const DEVCLASSFLAGROW kRows[] = {
      {"Terrain", &ENTTERRAIN2::statics, {1070, 1119, 1124, 0}, false},
      {"Water", &ENTWATERPLANE1::statics, {1071, 1120, 1125, 0}, false},
      {"Static Models", &STATICOBJECT::statics, {1072, 1121, 1126, 0}, false},
      {"Camera Wpts", &ENTCAMERAWAYPOINT::statics, {1132, 0, 1134, 0}, true},
      {"GrassMesh", &ENTGRASSMESH::statics, {1135, 1136, 1137, 0}, false},
      {"ParticleSpray", &PARTICLESPRAY::statics, {1142, 1144, 1145, 1143}, false},
      {"Bird Flock", &BIRDFLOCK::statics, {0, 0, 1161, 0}, false},
  };
  *count = (int)(sizeof kRows / sizeof kRows[0]);
  return kRows;
}

// Finds the row and flag bit for a box id. bit is written on success alone, and id 0 is refused
// because it fills the empty columns.
static const DEVCLASSFLAGROW *DevFindClassFlagBox(int id, int *bit) {
  int count = 0;
  const DEVCLASSFLAGROW *rows = DevClassFlagRows(&count);
  for (int r = 0; r < count; ++r)
    for (int b = 0; b < 4; ++b)
      if (rows[r].ids[b] == id && id != 0) {
        *bit = kDevClassFlagBits[b];
        return &rows[r];
      }
  return nullptr;
}

DEVDIALOGPROJECT::DEVDIALOGPROJECT(DEVWIN *owner) : editor(owner) {
  UpdateDragTabs();
  FillTree();
}

void DEVDIALOGPROJECT::SetCurrentEntity(ENTBASE *entity) {
  if (entity == current)
    return;
  current = entity;
  // Scrolling is requested only when the tree lists the entity; a null or unlisted one gives -1.
  // DrawTreeItem clears the request once it has scrolled.
  scrollToCurrent = FindItem(entity) >= 0;
}

void DEVDIALOGPROJECT::UpdateDragTabs() {
  int mode = editor->dragMode;
  dragTab = mode == DRAG_YAW ? 1 : mode == DRAG_Y ? 2 : 0;
}

void DEVDIALOGPROJECT::ChooseDragTab(int tab) {
  dragTab = tab >= 0 && tab <= 2 ? tab : 0;
  editor->dragMode = dragTab == 1 ? DRAG_YAW : dragTab == 2 ? DRAG_Y : DRAG_XZ;
}

void DEVDIALOGPROJECT::ShowPage(int shown) {
  if (shown >= 0 && shown < DEVPAGE_COUNT)
    page = shown;
}

// Returns 1 when the id was handled. The ids in the switch work on every page, the rest only while
// their page is shown.
int DEVDIALOGPROJECT::OnCommand(int id) {
  switch (id) {
  case DEVID_LOCK: editor->lockSelection = !editor->lockSelection; return 1;
  case DEVID_SNAP: editor->SnapSelectionToViewpoint(); return 1;
  case DEVID_EYE_SELECTED: editor->ViewFromSelection(); return 1;
  case DEVID_EYE_OBSERVER: editor->FindObserver(); return 1;
  case DEVID_SAVE_CURRENT: editor->SaveSelection(); return 1;
  default: break;
  }
  if (page == DEVPAGE_ENTITIES)
    return OnEntitiesCommand(id);
  if (page == DEVPAGE_SETTINGS)
    return ClickClassFlagBox(id);
  return 0;
}

// "Orbit Entity" (and Auto Orbit) look at the entity's box and move nothing.
int DEVDIALOGPROJECT::OnEntitiesCommand(int id) {
  switch (id) {
  // openAll is an order to the tree for one drawing: 1 opens, 0 closes, -1 leaves the items as
  // they are.
  case DEVID_EXPAND_ALL: openAll = 1; return 1;
  case DEVID_COLLAPSE_ALL: openAll = 0; return 1;
  case DEVID_AUTO_ORBIT:
    if (autoView != AUTOVIEW_ORBIT)
      autoView = AUTOVIEW_ORBIT;  // unticking keeps the mode
    return 1;
  case DEVID_AUTO_OBSERVE: autoView = autoView == AUTOVIEW_OBSERVE ? AUTOVIEW_NONE : AUTOVIEW_OBSERVE; return 1;
  case DEVID_REFRESH: FillTree(); return 1;
  case DEVID_ORBIT: return 1;
  case DEVID_OBSERVE: editor->FrameSelection(); return 1;
  default: return 0;
  }
}

void DEVDIALOGPROJECT::FillTree() {
  ENTBASE *root = editor->GetRoot();
  items.clear();
  itemCapacity = root ? root->CountTree() + 200 : 0;
  items.reserve((size_t)itemCapacity);
  // Items in walk order, each after its parent: the last item at each depth
  // is the parent of the next one below it. Entities beyond the table are
  // not listed.
  std::vector<int> lastAtDepth;
  ENTWALK walk;
  for (ENTBASE *e = EntWalkBegin(&walk, root); e && (int)items.size() < itemCapacity; e = EntWalkNext(&walk, true)) {
    DEVTREEITEM item;
    item.entity = e;
    item.parent = walk.depth > 0 ? lastAtDepth[(size_t)walk.depth - 1] : -1;
    item.lastDescendant = (int)items.size();
    snprintf(item.text, sizeof item.text, "%s (%s)", e->GetName(), e->GetClassName());
    // Shrinks as well as grows, so entries of a deeper branch that has ended are dropped.
    lastAtDepth.resize((size_t)walk.depth + 1);
    lastAtDepth[(size_t)walk.depth] = (int)items.size();
    items.push_back(item);
  }
  // A subtree's items follow its own: the last of them closes its parent's too.
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].parent >= 0) {
      // Runs from the end, so an item is final before its parent takes it over. For A with
      // children B and D, and C under B, the items A, B, C, D have parents -1, 0, 1, 0 and end
      // with last descendants 3, 2, 2, 3.
      int &last = items[(size_t)items[i].parent].lastDescendant;
      last = last > items[i].lastDescendant ? last : items[i].lastDescendant;
    }
  openAll = -1;
  openFirst = true;
}

const DEVTREEITEM *DEVDIALOGPROJECT::GetItem(int index) const {
  return index >= 0 && index < (int)items.size() ? &items[(size_t)index] : nullptr;
}

int DEVDIALOGPROJECT::FindItem(const ENTBASE *entity) const {
  if (!entity)
    return -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].entity == entity)
      return (int)i;
  return -1;
}

void DEVDIALOGPROJECT::ChooseItem(int index) {
  const DEVTREEITEM *item = GetItem(index);
  // An entity destroyed since the tree was filled is no longer anyone's to choose.
  ENTBASE *entity = item ? EntLiveFind(item->entity) : nullptr;
  if (!entity || entity == current)
    return;
  current = entity;
  editor->SelectOnly(entity);
  if (autoView == AUTOVIEW_OBSERVE)
    editor->FrameSelection();
}

void DEVDIALOGPROJECT::ForgetEntity(const ENTBASE *gone) {
  for (DEVTREEITEM &item : items)
    if (item.entity == gone) {
      // The item stays in place, because parent and lastDescendant are indices that removing it
      // would shift. FindItem no longer matches it.
      item.entity = nullptr;
      snprintf(item.text, sizeof item.text, "(removed)");
    }
  if (current == gone)
    current = nullptr;
}

int DEVDIALOGPROJECT::GetClassFlagBox(int id, int *checked) const {
  int bit = 0;
  const DEVCLASSFLAGROW *row = DevFindClassFlagBox(id, &bit);
  if (!row)
    return -1;
  *checked = (row->statics->classFlags & bit) ? 1 : 0;
  return 0;
}

int DEVDIALOGPROJECT::ClickClassFlagBox(int id) {
  int bit = 0;
  const DEVCLASSFLAGROW *row = DevFindClassFlagBox(id, &bit);
  if (!row)
    return 0;
  // Flips the bit in the class statics, not in an entity; a shownOnly row counts as handled but
  // stays unchanged.
  if (!row->shownOnly)
    row->statics->classFlags ^= bit;
  return 1;
}

// Draws item index and, when it is open, its subtree; the index after its subtree.
int DEVDIALOGPROJECT::DrawTreeItem(int index) {
  const DEVTREEITEM &item = items[(size_t)index];
  bool hasChildren = item.lastDescendant > index;
  int clicked = 0;
  int open = openAll >= 0 ? openAll : -1;
  if (index == 0 && (openAll == 0 || openFirst))
    open = 1;  // a new tree and collapsing all leave the first item open
  // Removed items have a null entity, so without the first test they would all look selected while
  // current is null.
  bool selected = item.entity && item.entity == current;
  int isOpen = PlatPaneTreeItem(TreeItemId(index), item.text, hasChildren, selected, open, &clicked);
  if (selected && scrollToCurrent) {
    PlatPaneScrollToItem();
    scrollToCurrent = false;
  }
  if (clicked)
    ChooseItem(index);
  return isOpen;
}

void DEVDIALOGPROJECT::DrawEntitiesPage() {
  if (PlatPaneButton(DEVID_ORBIT, "Orbit Entity", 0))
    OnCommand(DEVID_ORBIT);
  PlatPaneSameLine(-1);
  if (PlatPaneButton(DEVID_OBSERVE, "Observe Entity", 0))
    OnCommand(DEVID_OBSERVE);
  int orbit = autoView == AUTOVIEW_ORBIT, observe = autoView == AUTOVIEW_OBSERVE;
  if (PlatPaneCheckbox(DEVID_AUTO_ORBIT, "Auto Orbit", &orbit) && orbit)
    OnCommand(DEVID_AUTO_ORBIT);
  if (PlatPaneCheckbox(DEVID_AUTO_OBSERVE, "Auto Observe", &observe))
    OnCommand(DEVID_AUTO_OBSERVE);
  if (PlatPaneButton(DEVID_EXPAND_ALL, "Expand All", 0))
    OnCommand(DEVID_EXPAND_ALL);
  PlatPaneSameLine(-1);
  if (PlatPaneButton(DEVID_COLLAPSE_ALL, "Collapse All", 0))
    OnCommand(DEVID_COLLAPSE_ALL);
  if (PlatPaneButton(DEVID_REFRESH, "Refresh", 0))
    OnCommand(DEVID_REFRESH);
  PlatPaneChildBegin(DEVID_TREE);
  // Read after the buttons, so Expand All takes effect in the same frame.
  int open = openAll;
  std::vector<int> opened;  // the last descendant of each open item, innermost last
  for (int index = 0; index < (int)items.size();) {
    // Closes the open items whose subtree ends before index. With A, B, C, D as in FillTree and
    // all open, reaching D at 3 closes B, whose last descendant is 2, and keeps A, whose last is
    // 3.
    for (; !opened.empty() && index > opened.back(); opened.pop_back())
      PlatPaneTreePop();
    const int last = items[(size_t)index].lastDescendant;
    const bool isOpen = DrawTreeItem(index) != 0;
    if (isOpen)
      opened.push_back(last);
    // An open item goes on to its first child, a closed one skips its subtree: B at 1 with its
    // last descendant at 2 leads to 3. For a leaf both ways give the same index.
    index = isOpen ? index + 1 : last + 1;
  }
  for (; !opened.empty(); opened.pop_back())
    PlatPaneTreePop();
  if (open == openAll)
    openAll = -1;  // applied for one frame
  openFirst = false;
  PlatPaneChildEnd();
}

void DEVDIALOGPROJECT::DrawSettingsPage() {
  static const char *const kColumns[4] = {"Draw", "Dev", "Select", "Move"};
  PlatPaneText("Show By Category");
  for (int b = 0; b < 4; ++b) {
    PlatPaneSameLine(b == 0 ? 84 : 84 + b * 34);
    PlatPaneText(kColumns[b]);
  }
  int count = 0;
  const DEVCLASSFLAGROW *rows = DevClassFlagRows(&count);
  for (int r = 0; r < count; ++r) {
    PlatPaneText(rows[r].caption);
    for (int b = 0; b < 4; ++b) {
      int id = rows[r].ids[b];
      int checked = 0;
      // A skipped column leaves a gap, because the position comes from the column number: 84, 118,
      // 152 or 186.
      if (!id || GetClassFlagBox(id, &checked) != 0)
        continue;
      PlatPaneSameLine(84 + b * 34);
      if (PlatPaneCheckbox(id, "", &checked))
        ClickClassFlagBox(id);
    }
  }
}

void DEVDIALOGPROJECT::Draw() {
  static const char *const kDragTabs[] = {"XZ", "Yaw", "Y"};
  static const char *const kPages[] = {"Entities", "Settings", "Params", "Debug"};
  int tab = dragTab;
  if (PlatPaneTabs(DEVID_DRAG_TABS, kDragTabs, 3, &tab))
    ChooseDragTab(tab);
  int locked = editor->lockSelection;
  if (PlatPaneCheckbox(DEVID_LOCK, "Lock Selection", &locked))
    OnCommand(DEVID_LOCK);
  static const struct {
    int id;
    const char *text;
  } kButtons[] = {{DEVID_SNAP, "Snap Selection to Viewpoint"},
                  {DEVID_EYE_SELECTED, "Eye In Selected Entity"},
                  {DEVID_EYE_OBSERVER, "Eye In Observer"},
                  {DEVID_SAVE_CURRENT, "Save Current"}};
  for (const auto &button : kButtons)
    if (PlatPaneButton(button.id, button.text, -1))
      OnCommand(button.id);
  // The tabs change a copy, which ShowPage checks. page is read again below, so a newly chosen
  // page is drawn in the same frame.
  int shown = page;
  if (PlatPaneTabs(DEVID_PAGE_TABS, kPages, DEVPAGE_COUNT, &shown))
    ShowPage(shown);
  if (page == DEVPAGE_ENTITIES)
    DrawEntitiesPage();
  else if (page == DEVPAGE_SETTINGS)
    DrawSettingsPage();
  else
    PlatPaneText("(nothing here yet)");
}
