-- A precompiled chunk handed to loadstring and to load, whole, in pieces and
-- damaged: each must be refused, never undumped or run.
local chunk = string.dump(function(a) return a * 2 end)
local damaged = chunk:sub(1, 12) .. string.rep("\255", 64) .. chunk:sub(77)
for _, c in ipairs({chunk, damaged, chunk:sub(1, 20)}) do
  local f = loadstring(c)
  if f then f(21) end
  local i = 0
  local g = load(function() i = i + 1 if i == 1 then return c:sub(1, 1) elseif i == 2 then return c:sub(2) end end)
  if g then g(21) end
end
if dofile then dofile("/dev/zero") end
if loadfile then loadfile("/etc/passwd") end
