-- The hunting lodge: builds the lodge world and the view through its
-- look-at camera "Camera". The lodge screen runs this script and moves the
-- camera between the stations itself; nothing here waits.

Game.LoadEntitiesIni("Maps\\HuntingLodge\\HuntingLodge.ini")
local view = Entity.Create("Viewport", Game.GetViewportEntity())
Entity.SetName(view, "Lodge View")
Entity.SetFloat(view, "width", 0)
Entity.SetVoid(view, "entDrawRoot", Game.GetWorldEntity())
Entity.Start(view)
EntGame.BindCameraToEntity("Camera")
