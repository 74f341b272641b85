-- Achievements of the hunt just played, awarded to the profile: run when a
-- stage ends and when the hunter falls.
local profile = EntGame.GetProfile()
local player = EntGame.GetPlayerState(0)

-- Awarded once: "lastAchievement" stays the one last earned.
local function Award(earned, id)
  if earned and not Profile.IsAchievementUnlocked(profile, id) then
    EntGame.AwardAchievement(id)
  end
end

-- Males brought down this hunt (the even animal records are the males).
local function MaleKills()
  local kills = 0
  for record = 0, AID_MAX - 1, 2 do
    kills = kills + PlayerState.GetAnimalKills(player, record)
  end
  return kills
end

local fired = PlayerState.GetShotsFired(player)
local coins = PlayerState.GetCoins(player)
Award(PlayerState.GetHeadShots(player) > 0, ACH_HEADSHOT)
Award(PlayerState.GetVitalShots(player) > 0, ACH_VITALSHOT)
Award(PlayerState.JawsOfDeath(player), ACH_JAWS_OF_DEATH)
Award(Profile.GetDeaths(profile) > 0, ACH_DEATH)
Award(fired >= 10 and PlayerState.GetShotsHit(player) == fired, ACH_ACCURACY)
Award(fired >= 60, ACH_TRIGGER_HAPPY)
Award(MaleKills() >= 10 and PlayerState.GetFemaleKills(player) == 0, ACH_FEMALE_STAGE)
Award(coins >= 5 and PlayerState.GetCoinsShot(player) >= coins, ACH_ALL_COINS)

local treasure = EntGame.GetTreasureHit()
if treasure >= 0 then
  EntGame.AwardTreasure(treasure)
end
