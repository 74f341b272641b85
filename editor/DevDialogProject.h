// DEVDIALOGPROJECT: the project pane on the right of the editor: the drag
// mode tabs, Lock Selection, the camera and save buttons, and the pages
// "Entities" (the entity tree), "Settings" (class flags per category),
// "Params" and "Debug". The tree lists the root's entities as
// "name (class)" in walk order; choosing an item selects its entity in the
// editor. Items whose entity is gone are kept out of every action.
#pragma once

#include <vector>

class DEVWIN;
class ENTBASE;
struct ENTCLASSSTATICS;

enum { AUTOVIEW_ORBIT = 0, AUTOVIEW_OBSERVE = 1, AUTOVIEW_NONE = 2 };
enum { DEVPAGE_ENTITIES, DEVPAGE_SETTINGS, DEVPAGE_PARAMS, DEVPAGE_DEBUG, DEVPAGE_COUNT };

// Control ids of the pane and its pages
enum {
  DEVID_PAGE_TABS = 1063,
  DEVID_DRAG_TABS = 1084,
  DEVID_LOCK = 1101,
  DEVID_SNAP = 1102,
  DEVID_EYE_SELECTED = 1103,
  DEVID_EYE_OBSERVER = 1104,
  DEVID_SAVE_CURRENT = 1174,
  DEVID_ORBIT = 5,
  DEVID_OBSERVE = 6,
  DEVID_AUTO_ORBIT = 1072,
  DEVID_AUTO_OBSERVE = 1073,
  DEVID_EXPAND_ALL = 1068,
  DEVID_COLLAPSE_ALL = 1071,
  DEVID_REFRESH = 3,
  DEVID_TREE = 1061,
};

struct DEVTREEITEM {
  ENTBASE *entity;  // null once the entity is gone
  int parent;       // index, -1 at the top
  int lastDescendant;  // index of the last item of its subtree
  char text[80];       // "name (class)"
};

// One row of the Settings page: a class and the control ids of its boxes
// (0: no box) for the flag bits Draw, Dev, Select and Move.
struct DEVCLASSFLAGROW {
  const char *caption;
  ENTCLASSSTATICS *statics;
  int ids[4];
  bool shownOnly;  // the boxes show the bits, clicks change nothing
};
extern const int kDevClassFlagBits[4];
const DEVCLASSFLAGROW *DevClassFlagRows(int *count);

class DEVDIALOGPROJECT {
public:
  explicit DEVDIALOGPROJECT(DEVWIN *editor);

  void SetCurrentEntity(ENTBASE *entity);
  ENTBASE *GetCurrentEntity() const { return current; }
  void UpdateDragTabs();  // from the editor's drag mode
  int GetDragTab() const { return dragTab; }
  void ShowPage(int page);
  int GetPage() const { return page; }
  void ChooseDragTab(int tab);
  // A click on a control of the pane or of the page shown; 1 when handled.
  int OnCommand(int id);
  int GetAutoView() const { return autoView; }

  // The Entities page's tree
  void FillTree();
  int GetItemCount() const { return (int)items.size(); }
  const DEVTREEITEM *GetItem(int index) const;
  int FindItem(const ENTBASE *entity) const;  // -1 when not listed
  void ChooseItem(int index);                 // the user picked the item
  void ForgetEntity(const ENTBASE *gone);
  static int TreeItemId(int index) { return 200000 + index; }

  // The Settings page: the box's state, and a click on it.
  int GetClassFlagBox(int id, int *checked) const;  // 0, or -1 for no such box
  int ClickClassFlagBox(int id);                    // 1 when the box is listed

  void Draw();

private:
  int OnEntitiesCommand(int id);
  void DrawEntitiesPage();
  void DrawSettingsPage();
  int DrawTreeItem(int index);  // 1 when it is open with children below

  DEVWIN *editor;
  int page = DEVPAGE_ENTITIES;
  int dragTab = 0;
  int autoView = AUTOVIEW_NONE;
  ENTBASE *current = nullptr;
  std::vector<DEVTREEITEM> items;
  int itemCapacity = 0;
  int openAll = -1;  // the next frame opens (1) or closes (0) every item
  bool openFirst = false;  // the next frame opens the first item
  bool scrollToCurrent = false;
};
