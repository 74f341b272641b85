-- Runs once when the game has started its engine services: registers the
-- entity classes, builds the fixed entity tree and loads the first world.

Entity.CreateClass(EcNull, Game.GetDataPath(), 0)
Entity.CreateClass(EcViewport, Game.GetDataPath(), 0)
Entity.CreateClass(EcParticles, Game.GetDataPath(), 0)
Entity.CreateClass(EcMdl3Particles, Game.GetDataPath(), 0)
Entity.CreateClass(EcShadowBuilder, Game.GetDataPath(), 0)
Entity.CreateClass(EcEnvironment, Game.GetDataPath(), 0)
Entity.CreateClass(EcTerrain2, Game.GetDataPath(), 0)
Entity.CreateClass(EcMusic, Game.GetDataPath(), 0)
Entity.CreateClass(EcSound, Game.GetDataPath(), 0)
Entity.CreateClass(EcCameraFixed, Game.GetDataPath(), 0)
Entity.CreateClass(EcCamOrbit, Game.GetDataPath(), 0)
Entity.CreateClass(EcOrthoCamera, Game.GetDataPath(), 0)
Entity.CreateClass(EcStaticObject, Game.GetDataPath(), 0)
Entity.CreateClass(EcTimeOfDay, Game.GetDataPath(), 0)

Game.CreateEntityTree()
Game.LoadEntitiesIni("Start.ini")
System.OutputDebugString("Startup.lua: entity tree built\n")
