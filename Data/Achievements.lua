-- Career achievements from the profile's counters, checked after a stage
-- (the round's kills are in the career counters by then); then on to the
-- stage menu.
local profile = EntGame.GetProfile()
local player = EntGame.GetPlayerState(0)

-- Awarded once: "lastAchievement" stays the one last earned.
local function Award(earned, id)
  if earned and not Profile.IsAchievementUnlocked(profile, id) then
    EntGame.AwardAchievement(id)
  end
end

-- A new profile owns its first gear (one purchase) and two guns; the stages
-- hand over the other nine of "WeaponData.ini". Every stage hides one treasure.
local kAllGuns = 11
local kAllTreasures = 35

Award(Profile.GetEquipPurchased(profile) > 1, ACH_EQUIPMENT)
Award(Profile.GetRifleKills(profile) >= 100, ACH_RIFLE)
Award(Profile.GetPistolKills(profile) >= 50, ACH_PISTOL)
Award(Profile.GetGoldTrophies(profile) >= 1, ACH_GOLD_TROPHY)
Award(Profile.GetCredits(profile) >= 100000, ACH_RICH)
Award(Profile.GetGunsPurchased(profile) >= kAllGuns, ACH_ALL_GUNS)
Award(Profile.GetTreasures(profile) >= kAllTreasures, ACH_ALL_TREASURES)
Award(Profile.GetTourneyNoFemKill(profile) >= 1, ACH_FEMALE_TOURNAMENT)
Award(Profile.GetTourneyNoDamage(profile) >= 1, ACH_NO_DAMAGE_TOURNAMENT)
Award(PlayerState.SubmittedScore(player), ACH_SUBMIT_SCORE)

-- A trophy for each species: its males brought down over the career.
local kTrophyKills = 10
local kSpecies = {
  {AID_BUFFALO_M, ACH_BUFFALO},       {AID_ELAND_M, ACH_ELAND},         {AID_GEMSBOK_M, ACH_GEMSBOK},
  {AID_HARE_M, ACH_HARE},             {AID_HIPPO_M, ACH_HIPPO},         {AID_IMPALA_M, ACH_IMPALA},
  {AID_KUDU_M, ACH_KUDU},             {AID_LEOPARD_M, ACH_LEOPARD},     {AID_LION_M, ACH_LION},
  {AID_NILECROC_M, ACH_NILECROC},     {AID_SPURWINGGOOSE_M, ACH_GOOSE}, {AID_SABLE_M, ACH_SABLE},
  {AID_ELEPHANT_M, ACH_ELEPHANT},     {AID_RHINO_M, ACH_RHINO},         {AID_WILDEBEEST_M, ACH_WILDEBEEST},
  {AID_MEERKAT_M, ACH_MEERKAT},       {AID_VULTURE_M, ACH_VULTURE},
}
for _, species in ipairs(kSpecies) do
  Award(Profile.GetAnimalKills(profile, species[1]) >= kTrophyKills, species[2])
end
EntGame.DoneAchievements()
