-- Sums a table of quotients of decimals, row by row.
local x = 0.0
for i = 1, 2000 do
    for j = 1, 2000 do
        x = x + i * 0.5 / (j + 0.25)
    end
end
print(math.floor(x * 100))
