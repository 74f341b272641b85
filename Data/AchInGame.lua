-- Achievements of the hunt just played, awarded to the profile: run when a
-- stage ends and when the hunter falls.
System.DoFile(Game.GetDataPath() .. "AchRules.lua")

AwardHuntAchievements(false)

local treasure = EntGame.GetTreasureHit()
if treasure >= 0 then
  EntGame.AwardTreasure(treasure)
end
