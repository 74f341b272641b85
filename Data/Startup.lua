-- Runs once when the game has started its engine services: registers the
-- entity classes and builds the fixed entity tree.

Entity.CreateClass(EcNull, Game.GetDataPath(), 0)

Game.CreateEntityTree()
System.OutputDebugString("Startup.lua: entity tree built\n")
