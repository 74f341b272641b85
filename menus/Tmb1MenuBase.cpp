/*
 * Gives menus their link to the rules entity, their script and their sound. Init clears the fields
 * and finds the entity, a derived menu may then load and start a script, Start plays the music
 * file if one was set, and Destroy frees the script before the base is torn down.
 */
#include "menus/Tmb1MenuBase.h"

#include "Src/Ds2Device.h"
#include "Src/SlFile.h"
#include "entity/EntLive.h"
#include "entity/Script.h"
#include "entity/ScriptMgr.h"
#include "game/VoiceLines.h"
#include "world/EntMusic.h"

const EntClassInfo TMB1MENUBASE::classInfo("TMB1MENUBASE", &MENU3BASE::classInfo);

static const char kRulesClass[] = "Tmb1Game";

int TMB1MENUBASE::Init(EntNode *node) {
  MENU3BASE::Init(node);
  // Cleared before the parentless return, so Start and Destroy find defined values on that path
  // too.
  game = nullptr;
  script = nullptr;
  musicFile[0] = 0;
  if (!GetParent())
    return 1;
  ENTBASE *root = GetRoot();
  game = root ? root->FindClass(kRulesClass) : nullptr;
  SetName(GetClassName());
  return 0;
}

int TMB1MENUBASE::Start() {
  if (musicFile[0])
    MusicPlaySong(GetRoot(), MakePath(musicFile));
  return 1;
}

int TMB1MENUBASE::Destroy() {
  if (script) {
    script->Free();
    script = nullptr;
  }
  return MENU3BASE::Destroy();
}

bool TMB1MENUBASE::LoadScript() {
  ScriptMgrGet();
  const char *path = MakePath(scriptFile);
  if (!SlFileExists(path))
    return false;
  // An existing instance is reused, so loading again does not leak the first one.
  if (!script) {
    script = ScriptNew();
    if (script)
      script->SetHolder(&script);  // Script.Delete leaves no stale pointer here
  }
  if (!script)
    return false;
  script->SetAutoDelete(false);
  script->LoadFile(MakePath(scriptFile));
  return true;
}

bool TMB1MENUBASE::CallScript(const char *function) {
  if (!script)
    return false;
  script->HasFunction(function);
  script->PushPointer(this);
  script->Call(1, 0);
  return true;
}

bool TMB1MENUBASE::RunStartScript() {
  // The watch is taken before any script code runs. It is asked again after loading and after
  // Start, because either may destroy this menu and leave this dangling.
  const ENTWATCH self = EntLiveWatch(this);
  if (LoadScript() && EntLiveWatched(self))
    CallScriptStart();
  return EntLiveWatched(self) != nullptr;
}

void TMB1MENUBASE::PlayVoice(int row) { Ds2PlayFile(6, MakePath(VoxGetFileName(row)), 1.0f, false); }

void TMB1MENUBASE::PlayRandomVoice(int first, int last) {
  Ds2PlayFile(6, MakePath(VoxGetRandomFileName(first, last)), 1.0f, false);
}

void TMB1MENUBASE::PlaySongRow(int row) { MusicPlaySong(GetRoot(), MakePath(VoxGetFileName(row))); }
