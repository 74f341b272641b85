// Keys reach every control: on every screen the menu classes build, the
// arrows lead from the first focus to each control that takes the focus,
// the way the screen is drawn, and Tab and Shift+Tab go round them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "HuntTestKit.h"
#include "menus/MenuClass.h"
#include "menus/MenuClasses.h"
#include "menus/MenuStack.h"

namespace {

const int kArrowEvents[] = {SL_MENUUP, SL_MENUDOWN, SL_MENULEFT, SL_MENURIGHT};

// Whether b is drawn wholly beyond a the way the arrow points (not beside
// it in its row or column).
bool Beyond(const CTL3BASE *a, const CTL3BASE *b, int arrow) {
  const CTL3RECT &ra = a->screenRect, &rb = b->screenRect;
  const float ax = ra.left + ra.right, ay = ra.top + ra.bottom;  // twice the centres
  const float bx = rb.left + rb.right, by = rb.top + rb.bottom;
  switch (arrow) {
  case SL_MENUUP: return rb.bottom <= ra.top && by < ay;
  case SL_MENUDOWN: return rb.top >= ra.bottom && by > ay;
  case SL_MENULEFT: return rb.right <= ra.left && bx < ax;
  default: return rb.left >= ra.right && bx > ax;
  }
}

// Whether b stands in a's row (for left and right) or column (up and down).
bool InLine(const CTL3BASE *a, const CTL3BASE *b, int arrow) {
  const CTL3RECT &ra = a->screenRect, &rb = b->screenRect;
  if (arrow == SL_MENUUP || arrow == SL_MENUDOWN)
    return ra.left <= rb.right && rb.left <= ra.right;
  return ra.top <= rb.bottom && rb.top <= ra.bottom;
}

int Opposite(int arrow) {
  switch (arrow) {
  case SL_MENUUP: return SL_MENUDOWN;
  case SL_MENUDOWN: return SL_MENUUP;
  case SL_MENULEFT: return SL_MENURIGHT;
  default: return SL_MENULEFT;
  }
}

// The menu's controls that keys can give the focus to now.
std::vector<CTL3BASE *> KeyFocusable(MENU3BASE *menu) {
  std::vector<CTL3BASE *> found;
  for (ENTBASE *e = menu->GetChild(); e; e = e->GetNext())
    if (EntIsKindOf(&CTL3BASE::classInfo, e)) {
      auto *c = static_cast<CTL3BASE *>(e);
      if (c->TakesKeyFocus() && c->enabled && c->visible)
        found.push_back(c);
    }
  return found;
}

std::string Named(const CTL3BASE *c) { return c ? "id " + std::to_string(c->id) : "none"; }

class KeysSweep : public HuntTest {
protected:
  // The focus after the key from `from`; taken: whether a control or the
  // menu used the key (a slider its value, a join screen a weapon step).
  CTL3BASE *Press(CTL3BASE *from, int key, bool *taken = nullptr) {
    Ctl3SetFocus(from);
    Walk();  // the focus notes first
    SLEVENT ev = {key, 0, 0, 0};
    menu->OnInputTree(&ev);
    if (taken)
      *taken = ev.type == SL_SPENT;
    Walk();
    return Ctl3GetFocus();
  }
  void Walk() {
    SLEVENT ev;
    while (SlGetEvent(&ev) == 0)
      menu->OnInputTree(&ev);
  }

  // The arrows from the first focus reach every control (but those lying the
  // way of an arrow the screen keeps for something else); one with a control
  // drawn its way moves the focus (unless the key served something else),
  // onto a control that can take it, to one in the same row (or column)
  // when there is one that way, and none goes the other way while a control
  // lies its own way.
  void CheckArrows(MENU3BASE *screen, CTL3BASE *first, const std::vector<CTL3BASE *> &controls) {
    ASSERT_NE(first, nullptr) << "no first focus";
    std::set<CTL3BASE *> reached = {first}, excused;
    std::vector<CTL3BASE *> open = {first};
    while (!open.empty()) {
      CTL3BASE *from = open.back();
      open.pop_back();
      for (int arrow : kArrowEvents) {
        bool taken = false;
        CTL3BASE *to = Press(from, arrow, &taken);
        ASSERT_EQ(to ? to->GetParent() : screen, screen) << Named(from) << " arrow " << arrow;
        if (!to || to == from) {
          for (CTL3BASE *c : controls) {
            if (taken && Beyond(from, c, arrow))
              excused.insert(c);
            EXPECT_FALSE(!taken && Beyond(from, c, arrow))
                << "arrow " << arrow << " from " << Named(from) << " stayed, " << Named(c) << " drawn that way";
          }
          continue;
        }
        EXPECT_TRUE(std::count(controls.begin(), controls.end(), to))
            << "arrow " << arrow << " from " << Named(from) << " left the focus on " << Named(to)
            << ", disabled or hidden";
        if (!InLine(from, to, arrow)) {
          for (CTL3BASE *c : controls)
            EXPECT_FALSE(Beyond(from, c, arrow) && InLine(from, c, arrow))
                << "arrow " << arrow << " from " << Named(from) << " went to " << Named(to) << ", out of line, past "
                << Named(c) << " in line that way";
        }
        if (Beyond(from, to, Opposite(arrow))) {
          for (CTL3BASE *c : controls)
            EXPECT_FALSE(Beyond(from, c, arrow)) << "arrow " << arrow << " from " << Named(from) << " went to "
                                                 << Named(to) << ", drawn the other way, past " << Named(c);
        }
        if (reached.insert(to).second)
          open.push_back(to);
      }
    }
    for (CTL3BASE *c : controls)
      EXPECT_TRUE(reached.count(c) || excused.count(c)) << Named(c) << " not reached by the arrows";
  }

  // Tab from the first focus onto a control, then on, visits every control
  // once and comes round; Shift+Tab goes the same round backwards.
  void CheckTab(CTL3BASE *firstFocus, const std::vector<CTL3BASE *> &controls) {
    CTL3BASE *first = Press(firstFocus, SL_MENUNEXT);
    ASSERT_TRUE(std::count(controls.begin(), controls.end(), first)) << Named(first);
    std::vector<CTL3BASE *> forward = {first}, backward = {first};
    for (size_t i = 0; i < controls.size(); ++i) {
      forward.push_back(Press(forward.back(), SL_MENUNEXT));
      backward.push_back(Press(backward.back(), SL_MENUPREV));
    }
    EXPECT_EQ(forward.back(), first) << "Tab comes round";
    EXPECT_EQ(std::set<CTL3BASE *>(forward.begin(), forward.end()).size(), controls.size());
    EXPECT_EQ(std::vector<CTL3BASE *>(backward.rbegin(), backward.rend()), forward);
  }
};

TEST_F(KeysSweep, OnEveryScreenKeysReachEachControlTheWayItIsDrawn) {
  int screens = 0;
  for (int i = 0; i < gMenuClassCount; ++i) {
    const char *className = gMenuClasses[i].global + 2;  // "EcMenuMain" -> "MenuMain"
    if (!strcmp(className, "MenuRoot"))
      continue;
    SCOPED_TRACE(className);
    Ctl3SetFocus(nullptr);
    MENU3BASE *screen = MenuOpen(className, menus);
    ASSERT_NE(screen, nullptr);
    menus->DrawTree();  // the screen laid out as it is first shown
    const std::vector<CTL3BASE *> controls = KeyFocusable(screen);
    CTL3BASE *firstFocus = Ctl3GetFocus();
    if (controls.size() > 1 || (controls.size() == 1 && firstFocus != controls[0])) {
      ++screens;
      CheckArrows(screen, firstFocus, controls);
      CheckTab(firstFocus, controls);
    }
    menus->DestroyChildren();
    MenuStackClear();
  }
  EXPECT_GT(screens, 30);
}

}  // namespace
