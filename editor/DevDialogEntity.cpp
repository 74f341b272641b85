/*
 * Draws the title outside the child region, so it stays visible while the grid scrolls.
 */
#include "editor/DevDialogEntity.h"

#include "platform/dialog/PlatPanes.h"

enum { DEV_GRID_REGION_ID = 1200 };

void DEVDIALOGENTITY::Draw() {
  PlatPaneText(grid.GetEntity() ? grid.GetTitle() : "(nothing selected)");
  PlatPaneChildBegin(DEV_GRID_REGION_ID);
  grid.Draw();
  PlatPaneChildEnd();
}
