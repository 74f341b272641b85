-- The achievements a hunt earns, from its round's counters: the hunt asks
-- while it runs for the ones no later shot can take back ("sure" ones, so
-- each is announced as it is earned), the stage's end for all of them
-- ("AchInGame.lua").

-- Males brought down this hunt (the even animal records are the males).
local function MaleKills(player)
  local kills = 0
  for record = 0, AID_MAX - 1, 2 do
    kills = kills + PlayerState.GetAnimalKills(player, record)
  end
  return kills
end

local kRules = {
  {ACH_HEADSHOT, true, function(p) return PlayerState.GetHeadShots(p) > 0 end},
  {ACH_VITALSHOT, true, function(p) return PlayerState.GetVitalShots(p) > 0 end},
  {ACH_JAWS_OF_DEATH, true, function(p) return PlayerState.JawsOfDeath(p) end},
  {ACH_DEATH, false, function() return Profile.GetDeaths(EntGame.GetProfile()) > 0 end},
  {ACH_ACCURACY, false, function(p)
    local fired = PlayerState.GetShotsFired(p)
    return fired >= 10 and PlayerState.GetShotsHit(p) == fired
  end},
  {ACH_TRIGGER_HAPPY, true, function(p) return PlayerState.GetShotsFired(p) >= 60 end},
  {ACH_FEMALE_STAGE, false, function(p) return MaleKills(p) >= 10 and PlayerState.GetFemaleKills(p) == 0 end},
  {ACH_ALL_COINS, false, function(p)
    local coins = PlayerState.GetCoins(p)
    return coins >= 5 and PlayerState.GetCoinsShot(p) >= coins
  end},
}

-- Awards every achievement earned and not yet held (only the sure ones
-- when sureOnly), in the order above, so "lastAchievement" is the last of
-- them; the number awarded.
function AwardHuntAchievements(sureOnly)
  local profile = EntGame.GetProfile()
  local player = EntGame.GetPlayerState(0)
  local awarded = 0
  for _, rule in ipairs(kRules) do
    local id, sure, earned = rule[1], rule[2], rule[3]
    if (sure or not sureOnly) and not Profile.IsAchievementUnlocked(profile, id) and earned(player) then
      EntGame.AwardAchievement(id)
      awarded = awarded + 1
    end
  end
  return awarded
end
