// The table "System": a line of the debug log (OutputDebugString, which
// reaches the debugger output only while the log is on), a beep, a script
// assertion that shows the "Script Error" box, and DoFile, which runs
// another script file inside the calling script (through the file layer,
// so engine paths work).
#pragma once

class SCRIPTMGR;

// Registers "System", then "Vector".
void ScriptOpenSystem(SCRIPTMGR *manager);
