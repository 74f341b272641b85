-- Runs once when the game has started its engine services: registers the
-- entity classes, builds the fixed entity tree and loads the first world.

Entity.CreateClass(EcNull, Game.GetDataPath(), 0)

Game.CreateEntityTree()
Game.LoadEntitiesIni("Start.ini")
System.OutputDebugString("Startup.lua: entity tree built\n")
