-- Builds a text of 100,000 digits, one at a time. Lua's texts cannot grow in
-- place (joining copies both), so the digits gather in a table, which is how
-- Lua builds a long text.
local pieces = {}
for i = 1, 100000 do
    pieces[#pieces + 1] = string.char(48 + i % 10)
end
local s = table.concat(pieces)
print(#s .. " " .. s:sub(-5))
