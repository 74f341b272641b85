// What the rules entity needs of the application: the game clock's pause
// and scale, the language, the world roots and the keyboard entity. The
// application installs itself at start-up; without a host (tests, tools)
// each call does nothing and the getters answer null, false or defaults.
// Window thread only.
#pragma once

class ENTBASE;

class TMB1HOST {
public:
  virtual ~TMB1HOST() = default;
  virtual void SetTimeScale(float factor) = 0;
  virtual void PushPause() = 0;
  virtual void PopPause() = 0;
  virtual void ForcePause() = 0;
  virtual void ForceResume() = 0;
  virtual bool IsPaused() const = 0;
  virtual int SetLanguage(int languageId) = 0;
  // Destroys what the world and viewport roots hold and resets the classes.
  virtual void ClearWorld() = 0;
  virtual ENTBASE *GetMenuEntity() = 0;
  virtual void SetKeyboardEnt(ENTBASE *entity) = 0;
  virtual const char *GetBasePath() const = 0;  // the save folder's name
  // Ends the program after this frame (the quit question's yes).
  virtual void RequestQuit() {}
  // From press-start on, the per-frame controller watch may show its notices.
  virtual void SetControllerWatch(bool) {}
  // The next stage menu opens on the stage after the one last chosen.
  virtual void RequestNextStage() {}
  // The developer switch ("developer" in "kZ Config" of "Config.ini"): the
  // hunt's developer keys work only with it on.
  virtual bool IsDeveloper() { return false; }
};

void Tmb1GameSetHost(TMB1HOST *host);  // null: none
TMB1HOST *Tmb1GameGetHost();
