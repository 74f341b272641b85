-- Achievements of the hunt just played, awarded to the profile: run when a
-- stage ends and when the hunter falls.
local profile = EntGame.GetProfile()
local player = EntGame.GetPlayerState(0)

if PlayerState.GetHeadShots(player) > 0 then
  EntGame.AwardAchievement(ACH_HEADSHOT)
end
if PlayerState.GetVitalShots(player) > 0 then
  EntGame.AwardAchievement(ACH_VITALSHOT)
end
if PlayerState.JawsOfDeath(player) then
  EntGame.AwardAchievement(ACH_JAWS_OF_DEATH)
end
if Profile.GetDeaths(profile) > 0 then
  EntGame.AwardAchievement(ACH_DEATH)
end
local fired = PlayerState.GetShotsFired(player)
if fired >= 10 and PlayerState.GetShotsHit(player) == fired then
  EntGame.AwardAchievement(ACH_ACCURACY)
end
local treasure = EntGame.GetTreasureHit()
if treasure >= 0 then
  EntGame.AwardTreasure(treasure)
end
