// GAME: the game's application object, the one class derived from GAMEAPP.
// Reads "Config.ini", brings up every engine service in order and runs
// "Data\Startup.lua", which registers the classes and builds the entity tree
// through the script table "Game" (SCRIPTGAME); stops everything in reverse.
// Per frame: the input pump, the game clock, the update walk and the draw
// passes; plus the clock's pause and scale access. An entity of the tree
// that cannot be created (its class not registered by the script) leaves
// its pointer null and the game goes on (without "MenuRoot" there is no
// menu tree at all).
// Window thread only.
#pragma once

#include <cstdint>

#include "Src/SlDataPath.h"
#include "app/GameApp.h"
#include "entity/LuaGame.h"
#include "game/Tmb1GameHost.h"

class ENTBASE;
struct EntNode;
class INPUTMAP;
class SCRIPTMGR;
class STRTABLE;
class I3DTEXTURE2;
class TEXFONT2;
class ENTMOUSECURSOR1;
class ENTTMB1GAME;
class DEVEDITOR;
struct SLCLOCK;
struct SLEVENT;

enum { GAME_WORLD_LOADS_MAX = 4 };

class GAME : public GAMEAPP, public SCRIPTGAME, public TMB1HOST {
public:
  GAME();
  ~GAME() override;

  static GAME *Get();

  int ReadConfig() override;
  void Init() override;
  void Shutdown() override;
  void Update() override;
  void Render() override;
  void OnDeviceLost() override;
  void OnDeviceReset() override;
  void OnActivate() override {}  // keyboard and mouse stay acquired
  void OnDeactivate() override {}
  void OnResize(int width, int height) override;

  // SCRIPTGAME
  void RequestQuit() override { GAMEAPP::RequestQuit(); }
  void CreateEntityTree() override;
  ENTBASE *GetRootEntity() override { return root; }
  ENTBASE *GetViewportEntity() override { return viewport; }
  ENTBASE *GetWorldEntity() override { return world; }
  ENTBASE *GetMenuEntity() override { return menus; }
  const char *GetDataPath() override { return dataPath.GetFolder(); }
  void SetKeyboardEnt(ENTBASE *entity) override { keyboardEnt = entity; }
  // Refused (a script error for a script) past GAME_WORLD_LOADS_MAX worlds
  // loaded into a world not emptied since.
  void LoadEntitiesIni(const char *fileName) override;
  INPUTMAP *GetInputMap() override { return inputMap; }
  bool IsSelfLaunched() override { return true; }  // this program launches itself
  bool IsDeveloper() override { return developer; }

  const char *GetBasePath() const override { return title; }  // the save folder's name
  // The one switch of the per-frame controller watch.
  void SetControllerWatch(bool on) override;
  void RequestNextStage() override;
  // The rules entity "Game"; null before the tree is built or without the class.
  ENTTMB1GAME *GetRules() const;
  // The rules entity's camera and input bindings to one entity (nothing
  // without the rules entity).
  void BindPlayerToEntity(ENTBASE *entity);
  void BindPlayerToEntityByName(const char *name);
  ENTBASE *GetRoot() const { return root; }
  ENTBASE *GetWorld() const { return world; }
  SLCLOCK *GetClock() const { return clock; }
  void DestroyEntityTree();
  // Drops every pointer the game keeps to an entity being destroyed.
  void ForgetEntity(const ENTBASE *gone);
  void ReleaseOrphanedTree();
  void ClearWorld() override;
  // Every entity class procedure as the script global the start-up script
  // registers it by ("Ec" + class name, with a few exceptions).
  void PublishClasses();
  int SetLanguage(int languageId) override;  // the number of strings loaded
  void InitLanguage();
  void PumpInput();
  void CreateCursors(ENTBASE *parent);  // the four pointers, shape 1
  void SetCursorBounds();               // the back buffer less 4 pixels
  int MenuInput(SLEVENT *event);
  // The developer editor over the game's window, with the root entity; 0, or -1.
  int EnterEditorMode();
  void ToggleEditorMode();
  // Whether the program ends, asked from inside long script runs while the
  // loop is not looking: a SIGTERM, or the close of the game's window while
  // the editor does not hold it (the editor's close leaves editor mode).
  // What it sees is the program's end from then on, whatever the queued
  // events do later: the scripts stop only for an end that comes.
  bool QuitPending();
  // The same from what the watching threads saw (a signal, the close watch),
  // without a look at the queues: asked every few hundred entities of a
  // frame's walks.
  bool QuitSeen();

  // The game clock's pause nesting and scale
  void SetTimeScale(float factor) override;
  void PushPause() override;
  void PopPause() override;
  void ForcePause() override;
  void ForceResume() override;
  bool IsPaused() const override;

  // Draws one loading frame at most every 66 ms after the last (the menu
  // layer only); 1 when it drew, 0 when not, SL_PROGRESS_STOP (drawing
  // nothing) once a quit is pending.
  int ProgressRedraw();
  void DrawFrame();  // the draw passes of Render, between its scene begin and end

  // Developer captures. Screenshot: one frame rendered into a 2048 x 2048
  // target texture "Target", written as "QLXRender.tga" in the save folder.
  // SaveFrame: the back buffer as drawn, as a TGA file. 0 or -1.
  int Screenshot();
  int SaveFrame(const char *path);
  // The view of a camera entity (its eye as the kernel's eye) with a
  // perspective of its field of view, the kernel's aspect, near 0.1 and far
  // 2000; without a camera, or one that gives no view: the identity view and
  // a field of view of 1.0471799 radians.
  void SetupView(ENTBASE *camera);
  void ConsoleStub() {}  // the console hook of the rules entity: nothing on this platform
  // The last frame of a run with a frame limit is written to path before it
  // is presented (unattended runs look at what they drew); null: none.
  void SetExitScreenshot(const char *path);

  INPUTMAP *inputMap = nullptr;
  DATAPATH dataPath;
  DATAPATH savePath;
  SLCLOCK *clock = nullptr;
  SCRIPTMGR *scripts = nullptr;
  bool devDraw = false;
  // "editor" in Config.ini: start in editor mode; F12 then switches it (so does
  // F12 with "developer")
  bool editorSwitch = false;
  DEVEDITOR *editor = nullptr;
  bool enableSound = true;
  ENTBASE *root = nullptr, *game = nullptr, *world = nullptr, *viewport = nullptr;
  ENTBASE *menuRoot = nullptr, *menuViewport = nullptr, *menus = nullptr;
  ENTBASE *keyboardEnt = nullptr;
  ENTBASE *menuDebug = nullptr;
  EntNode *rootNode = nullptr;  // outlives a root destroyed by a script: its subtree is released
  STRTABLE *strings = nullptr;
  I3DTEXTURE2 *defaultTexture = nullptr;
  // "Fonts\CourierNew9" in the control font list; null when it could not be loaded
  TEXFONT2 *font = nullptr;
  ENTMOUSECURSOR1 *cursors[4] = {};  // the game's pointers under "Cursors"

  // Draw switches: the "Viewport" tree, its post-draw pass, the "MenuRoot" tree
  bool drawViewport = true, drawViewportPost = true, drawMenuRoot = true;
  bool controllerWatch = false;  // the controller watch runs (set by the press-start screen)
  // The console's system menu, open now and last frame: this platform has
  // none, so both stay 0 and the update never waits for it.
  int32_t homeMenu = 0, homeMenuBefore = 0;
  // Per pad: a controller-disconnected notice is showing. The game's own pad
  // check is off; the menus' controller watch shows those notices.
  int32_t padNoticeShown[4] = {};
  uint32_t nextRedrawMs = 0;
  int worldLoads = 0;  // world files loaded into the world since it was last empty
  int redrawCount = 0;
  uint32_t nextHeartbeatMs = 0;
  char exitScreenshot[SL_MAX_PATH] = "";
};
