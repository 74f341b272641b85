-- The engine's tables over the game's tree: entities made, found, started,
-- moved and destroyed, a scripted menu, another file run, a world loaded.
Game.CreateEntityTree()
local root, world = Game.GetRootEntity(), Game.GetWorldEntity()
local menus = Entity.FindName(root, "Menus")
local a = Entity.Create("EntNull", world)
Entity.SetName(a, "First")
local b = Entity.Create("EntNull", a)
Entity.SetPos(b, 1, 2, 3)
local x, y, z = Entity.GetPos(b)
found = Entity.FindName(root, "First") == a and Entity.FindNumClass(root, "EntNull")
Entity.GameEvent(root, GE_WORLDLOADED, 0)
local card = Entity.Create("MenuTitleCard", menus)
Entity.SetString(card, "scriptFile", "Other.lua")
Entity.Start(card)
System.DoFile("Other.lua")
Game.LoadEntitiesIni("World.ini")
Script.WaitFrame(1)
Entity.Destroy(b)
Entity.Destroy(world)
Script.WaitFrame(1)
Entity.Destroy(root)
#--#
function Start(menu) started = (started or 0) + 1 end
#--#
[Entities]
Loaded EntNull
Child EntNull Loaded
[Loaded]
name=Loaded
