-- Lua's resume fails in the resumer, before or after its coroutine runs;
-- the coroutines are dropped and collected while the script runs on.
local big = {} for i = 1, 7999 do big[i] = i end
local co = coroutine.create(function() coroutine.yield(unpack(big)) end)
pcall(coroutine.resume, co)
pcall(coroutine.wrap(function() coroutine.yield(1, unpack(big)) end))
local function give(...) return coroutine.resume(coroutine.create(function() end), 1, ...) end
pcall(give, unpack(big))
local function deep(n) if n > 0 then return pcall(deep, n - 1) end return pcall(coroutine.resume, co) end
for n = 190, 210 do deep(n) end
co, big = nil, nil
collectgarbage()
local t = {} for i = 1, 1000 do t[i] = function() return i end end
while true do for i = 1, #t do t[i]() end end
