// A round's results into the profile and the local tables: the round
// booked as it ends (or as its results show), and the local end of a high
// score, shared by the name entry, the online confirmation, the submission
// and the online error notice: the typed name into the local table (the
// round's booking recorded the best), then the final screen in single play
// or the achievements script in the other modes. Window thread only.
#pragma once

class ENTBASE;
class ENTTMB1GAME;
class TMB1MENUBASE;

// The round's score and pay into the profile in play, by game mode, then
// the profile saved. A career round (the profile mode, and any mode other
// than single play, co-op and versus) books its kills, shot counts and
// per-stage records, the medal reached for the first time, the score as
// credits, the hunter-vision meter and the stage best; single play books
// player 1's coins and the team best; co-op and versus book nothing. A
// round that is over is booked once: the first call books it (the hunt
// screen's, as the time runs out), later ones only save. Outside a round
// (results opened on their own) each call books. A career round without a
// current stage books nothing.
void MenuBookRound(ENTTMB1GAME *rules);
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
