-- Vectors handed out go with the scripts' state: an input that reads some
-- leaves nothing behind for the next.
local world = Game.GetWorldEntity()
for i = 1, 20 do
  Vector.Set(Entity.GetVector3(Entity.Create('ParticleSpray', world), 'pos'), i, 0, 0)
end
