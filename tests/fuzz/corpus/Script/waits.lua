-- waits of every kind, script variables and the shared ones
Script.SetSvar(1, 5)
local n = Script.GetSvar(1)
Script.WaitFrame(1)
Script.WaitSec(0.5)
Script.SetSvar(70, n + 1)
Script.WaitSvarTrue(70)
Script.WaitTime(1)
t = { string.format("%d", n), math.floor(2.5) }
co = coroutine.wrap(function() return Script.GetSvar(2) end)
ok = pcall(co)
