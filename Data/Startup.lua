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
Entity.CreateClass(EcSkyDome, Game.GetDataPath(), 0)
Entity.CreateClass(EcSkyBox3, Game.GetDataPath(), 0)
Entity.CreateClass(EcLight, Game.GetDataPath(), 0)
Entity.CreateClass(EcLight2, Game.GetDataPath(), 0)

Game.CreateEntityTree()
Game.LoadEntitiesIni("Start.ini")

-- The world is seen through its "MainCamera" over the whole window.
local worldView = Entity.Create("Viewport", Game.GetViewportEntity())
Entity.SetName(worldView, "World View")
Entity.SetFloat(worldView, "width", 0)
Entity.SetBool(worldView, "clear", true)
Entity.SetVoid(worldView, "entDrawRoot", Game.GetWorldEntity())
Entity.SetVoid(worldView, "entCamera", Entity.FindName(Game.GetRootEntity(), "MainCamera"))
Entity.Start(worldView)
System.OutputDebugString("Startup.lua: entity tree built\n")
