// The play-through driver: test code loaded into the real Tmb1 program
// (LD_PRELOAD) that plays it like a user would, through SDL's event queue
// and virtual game controllers only. Once a frame, just before the frame is
// shown, it looks at the screen on top and acts on it.
//
// Set by the environment:
//   TMB_DRIVE_REPORT  file the driver writes its findings to at the end
//                     ("key=value" lines)
//   TMB_DRIVE_SHOTS   folder for the title, hunt and results pictures
//   TMB_DRIVE_PADS    number of virtual controllers to attach (0-4); with
//                     two or more the hunt is played in co-op on pads
//   TMB_DRIVE_FRAMES  the frame limit after which it gives up and quits
//   TMB_DRIVE_GALLERY 1: once the main menu is up, open the screens of the
//                     gallery one by one, then a hunt with screens over
//                     it; picture and measure each, quit
//   TMB_DRIVE_ROUNDS  soak: replay stage 1-1 this many times, each round a
//                     few seconds of hunting before the timer is run out,
//                     and report the program's resources after each
//   TMB_DRIVE_START   "keys" or "clicks": only a round's start; the loading
//                     screen and the round intro are accepted with Return
//                     or with the mouse on their OK buttons, the hunt's
//                     first frames are noted untouched, then it quits
#pragma once

#include <cstdint>

struct DRIVESTATE {
  int frame = 0;
  int frameLimit = 20000;
  int pads = 0;
  const char *screen = "";  // class of the menu on top
  int screenFrames = 0;     // frames that screen has been on top
  int choicesMade = 0;      // controls chosen on that screen
  int stagesPlayed = 0;     // hunts that reached their results
  bool huntSinceResults = false;  // a hunt ran since the last results screen
  int resultsShotAt = -1;        // frame of the next results picture
  // Best values seen for player 0 during a hunt.
  int kills = 0, coins = 0, shots = 0, score = 0;
  int teamShots = 0;  // every player's
  int huntFrames = 0;
  int framesPastGrace = 0;  // frames in which the driver's clock ran on in real time
  bool quitRequested = false;
  bool gaveUp = false;
  char screensSeen[2048] = "";
  char screensPictured[2048] = "";  // screens whose picture is taken
  int activeMenusMax = 0;  // menus taking input at the same time
  char activeMenusAtMax[256] = "";  // their classes, the first time there were most
  // Soak rounds: the resources counted on the picker after each round.
  int rounds = 0;
  int roundsMeasured = 0;
  int roundHuntFrames = 0;
  bool timerCut = false;        // the driver ran this hunt's timer out
  bool leaderboardSeen = false;  // the stage's table was looked at
  // The gallery: the step on show (-1 before the main menu), its frame, its
  // screen, and what was pictured and measured; the faults found, ";"-separated.
  bool gallery = false;
  int galleryStep = -1, galleryFrame = 0;
  class MENU3BASE *galleryScreen = nullptr;
  int galleryShots = 0, galleryTexts = 0, galleryMedals = 0;
  int galleryHuntFrames = 0;   // the hunt on top and ready, while the gallery waits
  int galleryClearFrames = 0;  // frames the last step's screens took to go
  int galleryHudParts = 0;     // HUD parts measured against each other
  int galleryFocusChecks = 0;  // screens whose focus was seen to show
  char galleryFaults[4096] = "";
  // A round's start only: accepted by clicks (else by keys); the frames the
  // intro stood on top, and on how many of them a reticle or the mouse
  // pointer would be drawn;
  // then what the hunt shows once its first frames have passed: player 0's
  // shots, rounds and clip, where the reticle stands from the screen's
  // centre (pixels) and where the gun aims (-1..1).
  bool startOnly = false, startByClicks = false;
  int introFrames = 0, introReticleFrames = 0, introPointerFrames = 0;
  int startHuntFrames = 0;
  int startShots = -1, startRounds = -1, startClip = -1;
  float startReticleX = 0, startReticleY = 0, startAimX = 0, startAimY = 0;
  enum { ROUNDS_MAX = 40, MEASURES = 9 };
  long measures[ROUNDS_MAX][MEASURES] = {};
};

DRIVESTATE *DriveState();
// One frame of the driver (the frame is drawn, not yet shown).
void DriveFrame();
// Writes the report once; at exit or when the program asks to quit.
void DriveWriteReport();
void DriveSaveShot(const char *name);
// Resident memory (KB), live textures, models, skinned models, samples,
// shaders, heap in use (KB) and entities, in that order.
void DriveMeasure(long out[DRIVESTATE::MEASURES]);

// Input through SDL's queue. Keys are SDL scancodes.
void DriveKeyTap(int scancode);
void DriveKeyHold(int scancode, bool down);  // down until released here
void DriveMouseTo(float layerX, float layerY);  // in the program's pointer units
void DriveMouseClick(int button, int down);  // 0 left, 1 right
void DriveInputFrame();  // releases keys tapped in the previous frame
int DrivePadsAttach(int count);
void DrivePadButton(int pad, int button, int down);
void DrivePadTap(int pad, int button);  // held for one frame
void DrivePadAxis(int pad, int axis, int value);

// The gallery's frame: true while it has taken over from the play rules.
bool DriveGalleryFrame(DRIVESTATE *s, const char *screen);
// The gallery step under way; empty outside the gallery.
const char *DriveGalleryStepName(const DRIVESTATE *s);

// A round's start (TMB_DRIVE_START): the intro's frames and the hunt's
// first ones are noted, then the program is asked to quit.
void DriveIntroFrame(DRIVESTATE *s);
void DriveStartFrame(DRIVESTATE *s);

// The hunt: aims every pad player's reticle (left stick, right shoulder),
// or without pads player 0's (mouse), at the nearest coin or animal in
// view and fires when on it.
void DriveHuntFrame(DRIVESTATE *s);
