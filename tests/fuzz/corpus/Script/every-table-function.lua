-- Every function of every table the engine opens, each in pcall with a
-- spread of argument shapes: over live entities of the classes the tables
-- want (the rules, an animal, both cameras, a shooter, an in-hunt menu),
-- the rules' profile and player state, a published vector and a foreign
-- address; then again once those are destroyed and released. The acts that
-- end what the others use come after all the rest, the script's own end
-- last. Each third of the calls has a run of its own. (A table the game does
-- not open, as VarDb2, is passed by.)
local tables = {"Entity", "Game", "System", "Vector", "Script", "EntGame", "Sound", "Voice",
                "Camera", "CameraFollower", "Animal", "Profile", "PlayerState", "VarDb2"}
local closing = {Destroy = true, Shutdown = true, ResetClasses = true, DestroyWorld = true,
                 DestroyAllAnimals = true}
-- Costly calls that read their first argument alone, or none.
local firstOnly = {Start = true, StartPre = true}
local noArguments = {CreatePlayerEntities = true, TourneyPrepare = true, ShowNextStage = true,
                     ChooseDebugStage = true, CheckItemUnlocks = true, CheckWeaponUnlocks = true,
                     DoneAchievements = true}
local world = Game.GetWorldEntity()
local none = {}  -- nil, in a list
local made, firsts = {}, {none, 7, "World", "pos", true}
local function add(list, value) list[#list + 1] = value == nil and none or value end
for _, class in ipairs({"Tmb1Game", "EntNull", "Animal1", "Tmb1Camera", "CameraFollower",
                        "ShooterPlayer", "MenuGameRunning"}) do
  local entity = Entity.Create(class, world)
  add(made, entity)
  add(firsts, entity)
  pcall(Entity.Start, entity)
end
add(firsts, world)  -- not the root: the game ends with it
add(firsts, EntGame.GetProfile())
add(firsts, EntGame.GetPlayerState(0))
add(firsts, EntGame.GetString(1))
add(firsts, Entity.GetVector3(made[5], "pos"))
local nan, inf = 0 / 0, 1 / 0
local tails = {
  {},
  {"pos", 1, 2, 3, 4, 5, 6, 7},
  {0, "Animal1", 1, 2, 0.5, 1, 2, 3},
  {"name", "value", "scriptFile"},
  {nan, inf, -inf, nan, 1, 1, 1},
  {-1, -2147483649, 1e10, 4294967296, -0.5},
  {true, {}, print, "", 0},
  {made[3], made[1], made[2]},
}

-- The base library alone is open: no table.sort.
local function sorted(list)
  for i = 2, #list do
    local key, j = list[i], i - 1
    while j > 0 and list[j] > key do list[j + 1] = list[j]; j = j - 1 end
    list[j + 1] = key
  end
  return list
end

-- Every table's functions in order, each with the argument lists it gets.
local calls = {}
do
  local last = {}
  for _, name in ipairs(tables) do
    local t = _G[name]
    if type(t) == "table" then
      local keys = {}
      for key, fn in pairs(t) do
        if type(fn) == "function" and not (name == "Script" and key == "Delete") then add(keys, key) end
      end
      for _, key in ipairs(sorted(keys)) do
        local shapes = (firstOnly[key] or noArguments[key]) and {tails[1]} or tails
        add(closing[key] and last or calls, {t[key], noArguments[key] and {none} or firsts, shapes})
      end
    end
  end
  for _, call in ipairs(last) do add(calls, call) end
end

local function callAll(from, to)
  for i = from, to do
    local fn, given, shapes = calls[i][1], calls[i][2], calls[i][3]
    for _, first in ipairs(given) do
      if first == none then first = nil end
      for _, tail in ipairs(shapes) do pcall(fn, first, unpack(tail)) end
    end
  end
end

local third = (#calls - #calls % 3) / 3
callAll(1, third)
Script.WaitFrame(1)
callAll(third + 1, 2 * third)
Script.WaitFrame(1)
callAll(2 * third + 1, #calls)
for _, entity in ipairs(made) do pcall(Entity.Destroy, entity) end
Script.WaitFrame(1)
callAll(1, #calls)
Script.Delete()
