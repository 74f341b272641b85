// The table "Game": quit, build the entity tree, load a world file, the root
// entities, the data folder, the keyboard entity and key bindings, with the
// game-function codes as globals. The functions work on the game object
// given to ScriptOpenGame through the SCRIPTGAME interface, which the game
// application implements; with no game object they do nothing and answer
// nil (entities), an empty text (GetDataPath) or false (IsSelfLaunched,
// IsDeveloper).
#pragma once

class ENTBASE;
class INPUTMAP;
class SCRIPTMGR;

class SCRIPTGAME {
public:
  virtual ~SCRIPTGAME() = default;
  virtual void RequestQuit() = 0;
  virtual void CreateEntityTree() = 0;
  // The root entities kept from CreateEntityTree; null before it.
  virtual ENTBASE *GetRootEntity() = 0;
  virtual ENTBASE *GetViewportEntity() = 0;
  virtual ENTBASE *GetWorldEntity() = 0;
  virtual ENTBASE *GetMenuEntity() = 0;
  // The data folder, ending in the folder separator.
  virtual const char *GetDataPath() = 0;
  virtual void SetKeyboardEnt(ENTBASE *entity) = 0;  // null allowed
  virtual void LoadEntitiesIni(const char *path) = 0;
  virtual INPUTMAP *GetInputMap() = 0;
  virtual bool IsSelfLaunched() = 0;
  // The developer switch ("developer" in "kZ Config" of "Config.ini").
  virtual bool IsDeveloper() { return false; }
};

// Keeps the game object (null allowed), registers "Game", then its globals.
void ScriptOpenGame(SCRIPTMGR *manager, SCRIPTGAME *game);
