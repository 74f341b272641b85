-- Career achievements from the profile's counters, checked after a stage;
-- then on to the stage menu.
local profile = EntGame.GetProfile()

-- A new profile owns its first gear (one purchase); more is bought in the shop.
if Profile.GetEquipPurchased(profile) > 1 then
  EntGame.AwardAchievement(ACH_EQUIPMENT)
end
if Profile.GetRifleKills(profile) >= 100 then
  EntGame.AwardAchievement(ACH_RIFLE)
end
if Profile.GetPistolKills(profile) >= 50 then
  EntGame.AwardAchievement(ACH_PISTOL)
end
if Profile.GetGoldTrophies(profile) >= 1 then
  EntGame.AwardAchievement(ACH_GOLD_TROPHY)
end
if Profile.GetCredits(profile) >= 100000 then
  EntGame.AwardAchievement(ACH_RICH)
end
EntGame.DoneAchievements()
