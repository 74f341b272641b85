for i = 1, 1000 do Entity.Destroy(Entity.Create("EntNull")) end
