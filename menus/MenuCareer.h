// The career bookkeeping of a finished one-player stage: which medal a score
// reaches, which one counts as new against the stage best, what a new medal
// unlocks, and the counters and per-stage flags the round adds to the
// profile. Pure functions of the profile, the round state and the stage
// record; the results screen calls them before the player sees it.
#pragma once

class PLAYERSTATE;
class PROFILE;
class STAGEINFO;

enum { MEDAL_NONE = 0, MEDAL_GOLD = 1, MEDAL_SILVER = 2, MEDAL_BRONZE = 3 };
enum { CAREER_FULL_HEARTS = 5, CAREER_LAST_STAGE = 34 };

// The medal the score reaches against the stage's targets.
int CareerMedalOf(int score, const STAGEINFO &stage);
// The medal reached for the first time: the best medal whose target the
// score reaches and the stage best (read before this round) did not.
int CareerNewMedal(int best, int score, const STAGEINFO &stage);
// A new medal of stage index: every medal opens the next stage (the last
// stage opens none); gold also counts a trophy and sets the stage's gold flag.
void CareerAward(PROFILE *profile, int medal, int index);
// Integer percent of part in whole: 0 when whole is not positive.
int CareerPercent(int part, int whole);
// The round's kills, shot counts, accuracy, treasure, no-female-kill and
// no-damage records of stage (group, number), list index group x 7 + number;
// fullHearts is the heart count of an undamaged hunter (5 plus the equipped
// camouflage's bonus). Indices outside the tables are skipped.
void CareerUpdate(PROFILE *profile, const PLAYERSTATE &round, int group, int number, int fullHearts);
