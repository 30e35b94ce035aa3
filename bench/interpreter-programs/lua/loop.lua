-- Counts the numbers up to ten million that three or five divides.
local count = 0
for i = 1, 10000000 do
    if i % 3 == 0 or i % 5 == 0 then count = count + 1 end
end
print(count)
