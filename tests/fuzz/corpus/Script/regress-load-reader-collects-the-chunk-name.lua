local i = 0
local f, m = load(function()
  i = i + 1
  if i == 1 then return '' end
  if i == 2 then collectgarbage() return 'x = = 1' end
end)
local j = 0
local g = load(function()
  j = j + 1
  if j == 1 then return '' end
  if j == 2 then collectgarbage() return 'error("boom")' end
end)
collectgarbage()
pcall(g)
