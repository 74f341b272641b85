// The constants that go with the binding tables: plain globals, not fields
// of a table. Entity and class flags with NULLENT go with "Entity"; the
// game-function codes (92 GFN_ names), the menu-select event kind and three
// game-event ids with "Game".
#pragma once

class SCRIPTMGR;

void ScriptPublishEntityConstants(SCRIPTMGR *manager);
void ScriptPublishGameConstants(SCRIPTMGR *manager);
