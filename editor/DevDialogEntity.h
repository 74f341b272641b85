// DEVDIALOGENTITY: the entity pane at the bottom right of the editor: the
// first selected entity's name and class over its property grid, which
// scrolls inside the pane.
#pragma once

#include "editor/DevDialogParams.h"

class DEVDIALOGENTITY {
public:
  void SetEntity(ENTBASE *entity) { grid.SetEntity(entity); }
  DEVDIALOGPARAMS &GetGrid() { return grid; }
  void Draw();

private:
  DEVDIALOGPARAMS grid;
};
