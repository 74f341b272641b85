// The local end of a high score, shared by the name entry, the online
// confirmation, the submission and the online error notice: the typed name
// into the local table (the results recorded the best), then the final
// screen in single play or the achievements script in the other modes.
// Window thread only.
#pragma once

class ENTBASE;
class ENTTMB1GAME;
class TMB1MENUBASE;

// Records as above and destroys self; the walk code (0). Without a rules
// entity only self goes. After the script, when nothing else stands under
// self's parent, the stage menu (or the stage picker) opens.
int MenuRecordScoreLocally(TMB1MENUBASE *self);
// The score of the round the high-score screens speak of: the stored team
// score in single play, else player 0's score; 0 without a rules entity.
int MenuRoundScore(const TMB1MENUBASE *menu);
// The end of a career round, once its results are in the profile and the
// local table: "Achievements.lua" awards what the round earned, then the
// profile and the settings with the high scores are saved; when nothing
// stands under parent after the script, the stage menu (or the picker)
// opens. Null rules: only the menu.
void MenuFinishCareerRound(ENTTMB1GAME *rules, ENTBASE *parent);
