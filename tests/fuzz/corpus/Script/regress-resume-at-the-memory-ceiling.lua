-- s  .
local co=coroutine.create(function() end)local hold, n = {},0 do  end
function add(piece) n = n + 1;hold[n] = piece .. n end
 function fill(piece, bytes)got= 0
 while got< bytes  do  if pcall(add, piece) then got = got +#piece else n = 1; return end end
 return true
end function touch( ) end
local function phase(...)
  touch(...)   for un = 1, 4 do
 big=string.rep("x", 2^20) if not fill(big, 20 * 2^20) then fill(big:sub(1, 2^16), 2^30)break end
  Script.WaitFrame(1)end
 pcall(coroutine.resume,co,...)
end
args ={}for i = 1, 7000 do args[i] = i end
phase(unpack(args))
